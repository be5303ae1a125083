#pragma once
// The project manager: the program's main window. It holds the job's title
// block, a preview of the drawing, and starts the components on the open
// project.

#include "drawing/model/DrawingInfo.h"
#include "project/RecoveryStore.h"

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;
class Bitmap;
class O_SetupData;
class OL_VEKFile;
class ComponentState;
struct EstimatePlan;
namespace drawingstream {
struct Header;
}
class ProjectLock;
class QTimer;
class TF_Values;

class TF_Control2 : public QMainWindow {
    Q_OBJECT
public:
    // Creation loads the settings and the estimate constants of the data home.
    explicit TF_Control2(QWidget* parent = nullptr);
    ~TF_Control2() override;

    // Menu commands.
    void New();
    void Open();
    // Open for a file named outside the open dialog (the command line): the
    // same questions and messages, and a clear one when the file is missing.
    void OpenFile(const QString& fileName);
    void Close();
    void Save();
    void SaveAs();
    void Delete();
    void RefreshPreview();

    // Component buttons.
    void RunDrawEditor();
    void RunTrace();
    void RunEstimate();
    void RunDrawingPreview();
    void RunOutputDrawing();
    void RunOutputEstimate();

    // Setup, Data and Help menus.
    void RunGeneralSetup();
    void RunDrawSetup();
    void SetRestoreDefaults();
    void ShowVersion();
    void EditEstimateConstants();
    void EditEstimateDataBase();
    void ShowHelp(int topic);

    void EnableProjectCommands();
    void DisableProjectCommands();
    void UpdateCaption();
    void ClearTitleFields();
    void StoreTitleFields(DrawingInfo& info);
    void ShowTitleFields(const DrawingInfo& info);
    void SyncTitleBlock();
    // False when the user cancelled.
    bool CloseProject();

    // Autosave and recovery after a crash (TF_Control2_Recovery.cpp).
    // Writes the open project's unsaved state, with what a running
    // component holds, to its recovery entry (the autosave timer's work).
    RecoverySession::Outcome AutosaveNow();
    // At start: offers the work of projects that a program which ended
    // without closing them left behind.
    void OfferRecovery();
    // The autosave interval from the setting (0 minutes: off).
    void ApplyAutosaveSetting();
    const RecoverySession* recovery() const { return recovery_.get(); }
    const QTimer* autosaveTimer() const { return autosaveTimer_; }

    OL_VEKFile* project() const { return project_.get(); }
    // The open project's lock beside its file (nullptr: none held), and
    // whether the project was opened read-only because someone else holds it.
    const ProjectLock* projectLock() const { return lock_.get(); }
    bool readOnly() const { return readOnly_; }
    O_SetupData& settings() const { return *settings_; }
    // The preview as shown: the last rendering of the project's drawing.
    QImage preview() const;
    Bitmap& planBitmap() { return *plan_; }

    // Title-block fields.
    QLineEdit* ED_DrawingTitle = nullptr;
    QLineEdit* ED_Project = nullptr;
    QLineEdit* ED_DrawnBy = nullptr;
    QLineEdit* ED_Date = nullptr;
    QLineEdit* ED_Drawing = nullptr;
    QLineEdit* ED_SheetA = nullptr;
    QLineEdit* ED_SheetB = nullptr;

    QWidget* PAN_BackDrop = nullptr;
    QLabel* IM_Plan = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // Draw Component
    QPushButton* BitBtn2 = nullptr;  // Trace Component
    QPushButton* BitBtn3 = nullptr;  // Estimate Component
    QPushButton* BitBtn6 = nullptr;  // Drawing Preview
    QPushButton* BitBtn4 = nullptr;  // Output Drawing
    QPushButton* BitBtn5 = nullptr;  // Output Estimate

    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* Refresh1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* General1 = nullptr;
    QAction* DrawComponent1 = nullptr;
    QAction* SetRestoreDefaults1 = nullptr;
    QAction* VersionRelease1 = nullptr;
    QAction* EditEstimateConstants1 = nullptr;
    QAction* EditEstimateDataBase1 = nullptr;
    QAction* Help1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // What the estimate editor takes from the project's plan.
    EstimatePlan estimatePlan(const drawingstream::Header& header);
    void buildWindow();
    QWidget* buildTitlePanel(QWidget* parent);
    QWidget* buildButtonPanel(QWidget* parent);
    void buildMenus();
    // Runs a command: shows its failure as a message instead of letting it
    // reach the event loop.
    void guarded(const char* what, const std::function<void()>& command);
    void titleFieldChanged();
    // Runs a component window modally with the manager hidden meanwhile;
    // the autosave takes the component's state through `state`.
    int runComponent(QWidget& window, ComponentState* state = nullptr);
    // "Save File?" for the open project. True when the caller may go on (the
    // project was saved, or the user chose No); false on Cancel and when the
    // save did not happen.
    bool querySaveOpenProject();
    // Saves the project under its name or, without one, a name from the
    // save dialog. False when nothing was written.
    bool saveProject(bool askName);
    // Open's steps after the file is chosen: load, title block, preview.
    void loadProject(const QString& fileName);
    void discardProject();
    // Takes the lock of a project about to be opened; asks the user when
    // someone else holds it. False when the user cancelled the open.
    bool lockForOpen(const QString& fileName);
    // The lock of the file a save is about to write. False (with the
    // message shown) when someone else holds it.
    bool lockForSave(const QString& fileName, std::unique_ptr<ProjectLock>& taken);
    // The preview of the project's drawing stream, rendered anew.
    bool renderPreview(bool renderObjects);
    void showPreview();
    QString dateText() const;

    // Recovery: the open project's entry follows it (TF_Control2_Recovery.cpp).
    void startAutosave();
    void recoveryProjectOpened();  // New or Open: the state as opened is the saved one
    void recoveryProjectSaved();
    void recoveryProjectClosed();  // a clean close: the entry goes
    // The project as it stands: the title fields and a running component's state.
    ProjectParts currentParts();
    bool recoverEntry(RecoveryEntry& entry, const RecoveryStore& store);
    void offerEntry(RecoveryEntry& entry, const RecoveryStore& store);

    std::unique_ptr<O_SetupData> settings_;
    TF_Values* constants_ = nullptr;  // child window, kept for the whole run
    std::unique_ptr<OL_VEKFile> project_;
    std::unique_ptr<ProjectLock> lock_;  // released with the project, on every exit path
    bool readOnly_ = false;
    std::unique_ptr<Bitmap> plan_;  // IM_Plan's bitmap
    QString dialogDir_;
    std::unique_ptr<RecoverySession> recovery_;
    ComponentState* component_ = nullptr;  // the running component, while it runs
    QTimer* autosaveTimer_ = nullptr;
    bool autosaving_ = false;
    bool autosaveFailed_ = false;  // the failure has been told once
};
