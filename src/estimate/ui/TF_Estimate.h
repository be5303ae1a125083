#pragma once
// "Estimation": the window in which the user prices a job, one record at a
// time on a page of its category, with the measurements of the trace beside
// it and the estimate's cost and sell price below.
//
// The manager runs it for one visit:
//   TF_Estimate estimate(dbDirectory, this);
//   if (estimate.Open(labels, project.EstimateStream(), project.Trace(), heading)) {
//       Ui::current().runModal(estimate);   // closes only through "Return to VEK Manager?"
//       labels = estimate.TakeLabelList();
//   }
// The estimate stream is rewritten only when the user confirms the close.
//
// The pages are built from the page descriptions of the estimate model
// (EstimateEditorPages.h); this file pair holds the frame, the menus, the
// modes and the record commands, TF_Estimate_Pages.cpp the page layouts and
// TF_Estimate_Bind.cpp the copying between record and form.

#include "drawing/model/DrawingInfo.h"
#include "estimate/EstimateEditorPages.h"
#include "estimate/EstimateEditorState.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class MemoryStream;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QWidget;
class TF_PlantList;

class TF_Estimate : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 800;
    static constexpr int kMinHeight = 600;
    static constexpr int kHelpMenu = 5;
    static constexpr int kHelpTemplates = 6;
    static constexpr int kHelpStatusBar = 7;

    explicit TF_Estimate(const QString& dbDirectory, QWidget* parent = nullptr);
    ~TF_Estimate() override;

    // Takes copies of the label list and the trace block, reads the estimate
    // stream (kept to be rewritten on a confirmed close), hands the report
    // heading in and shows the first record. A damaged estimate is reported
    // and refused: false, and the window must not be run.
    bool Open(const LabelList& labels, MemoryStream& estimate, const TraceBlock& trace, const QString& heading);
    // The plan's closed shapes and plant counts, handed in before Open. When
    // the window opens, every plant record whose quantity differs from the
    // plan's count is named and the user asked whether to take the count.
    void SetPlan(EstimatePlan plan) { state_.SetPlan(std::move(plan)); }
    // The label list as edited (read back from the label-list window when
    // it was opened).
    LabelList TakeLabelList();
    // The estimate stream as it stands, the record on show included, for
    // the manager's autosave; the window and the project's stream are left
    // as they are.
    QByteArray CurrentEstimateBytes();
    // How the help entries show a help topic (the program's help window).
    void SetHelp(std::function<void(int topic)> help) { help_ = std::move(help); }

    EstimateEditorState& State() { return state_; }
    // The notebook page shown: "BLANK", "Category", "Summary", "1" .. "13".
    QString CurrentPageName() const;
    bool EditMode() const { return editMode_; }
    // A control of the pages by its object name (nullptr when none).
    QWidget* Control(const QString& name) const { return controls_.value(name, nullptr); }

    // Record commands.
    void NewRecord();                // "New": the category chooser
    void ChooseCategoryOk();         // chooser "OK"
    void ChooseCategoryCancel();     // chooser "Cancel"
    void FormOk();                   // "OK" of the form buttons
    void FormApply();                // "Apply"
    void DeleteRecord();             // either "Delete"
    void PreviousRecord();
    void NextRecord();
    void ShowSummary();              // "Misc."
    void EnterEditMode();
    // Menu commands.
    void EstimateReport();
    // "Customer Quote": the client's view of the estimate, in the report
    // window, headed by the practice's details of the settings.
    void CustomerQuote();
    // "Re-price Record" / "Re-price All": after a question, the current
    // prices replace the totals in force (typed totals included).
    void RepriceRecord();
    void RepriceAll();
    void ReportInformation();
    // "From Plan": records for the plan's counted plants, priced from the
    // price tables; a record whose quantity differs is asked about first.
    void FromPlan();
    void ShowLabelList();
    void HideLabelList();
    // "Return to VEK Manager?": Yes writes the estimate back and closes.
    bool RequestClose();

    // Fills an item or company combo from the price table when its list is
    // empty (done when it gets the focus or opens).
    void LoadLookupList(QComboBox* combo);
    // The selected measurement lines dropped on a trace-area edit.
    void DropMeasurements(const QString& control);
    // "Use Measurement" or a double click on the list: the selected
    // measurements into the current page's measured area, as a drop does.
    void UseMeasurements();
    // The rates typed into "Mark-Up (%) :", "Sales Tax (% ):", "GST (%):".
    void RatesChanged();
    // The current record's inputs into the record, the whole estimate again,
    // the totals shown.
    void RecalculateAllAndShow();

    // Frame controls.
    QListWidget* LB_Calc = nullptr;
    QLineEdit* ED_Perimiter = nullptr;
    QLineEdit* ED_PerimiterUnits = nullptr;
    QLineEdit* ED_Area = nullptr;
    QLineEdit* ED_AreaUnits = nullptr;
    QStackedWidget* NB_EstimateForm = nullptr;
    QComboBox* CB_Category = nullptr;
    QPushButton* BitBtn3 = nullptr;  // chooser OK
    QPushButton* BitBtn2 = nullptr;  // chooser Cancel
    QWidget* PAN_FormButtons = nullptr;
    QPushButton* BitBtn4 = nullptr;  // OK
    QPushButton* BitBtn5 = nullptr;  // Apply
    QPushButton* BitBtn6 = nullptr;  // Delete
    QWidget* PAN_RecordButtons = nullptr;
    QLineEdit* ED_Cost = nullptr;
    QLineEdit* ED_SellPrice = nullptr;
    QLineEdit* ED_MarkUp = nullptr;
    QLineEdit* ED_SalesTax = nullptr;
    QLineEdit* ED_GST = nullptr;
    QPushButton* BBUT_UseMeasurement = nullptr;
    QPushButton* BBUT_New = nullptr;
    QPushButton* BBUT_Previous = nullptr;
    QPushButton* BBUT_Next = nullptr;
    QLineEdit* ED_Current = nullptr;
    QPushButton* BBUT_Delete = nullptr;
    QPushButton* BBUT_Summary = nullptr;
    QPushButton* BBUT_FromPlan = nullptr;

    QAction* EstimateReport1 = nullptr;
    QAction* CustomerQuote1 = nullptr;
    QAction* RepriceRecord1 = nullptr;
    QAction* RepriceAll1 = nullptr;
    QAction* FromPlan1 = nullptr;
    // Says when a record's total differs from what the current prices give.
    QLabel* LAB_PriceNotice = nullptr;
    QAction* ReturnToManager1 = nullptr;
    QAction* ShowLabelList1 = nullptr;
    QAction* HideLabelList1 = nullptr;
    QAction* ReportInformation1 = nullptr;
    QAction* HelpMenu1 = nullptr;
    QAction* HelpTemplates1 = nullptr;
    QAction* HelpStatusBar1 = nullptr;

    TF_PlantList* LabelListWindow() const { return plantList_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Frame (TF_Estimate.cpp).
    void buildFrame();
    void buildMenus();
    QWidget* buildMeasurementsPanel();
    QWidget* buildRecordPanel();
    void browseMode();
    void showPage(const QString& name);
    // ShowCurrent: the current record or the summary, browse mode.
    void showCurrent();
    void showRecordOrSummary();
    void updateButtons();
    void updateRecordLabel();
    void report(const EstimateCommandResult& result);
    // Asks about each difference; the number of counts taken.
    int offerPlanCounts(const std::vector<PlanCountChange>& changes);
    // "Return to VEK Manager?"; Yes writes the estimate back.
    bool confirmClose();

    // Pages (TF_Estimate_Pages.cpp).
    void buildPages();
    QWidget* buildChooserPage();
    QWidget* buildPage(const EditorPage& page);
    QWidget* buildControl(const EditorField& field, QWidget* parent);
    void connectControl(const EditorField& field, QWidget* control);
    void initCaptions();

    // Record <-> form (TF_Estimate_Bind.cpp).
    const EditorPage* currentPage() const;
    QString fieldText(const EditorField& field) const;
    void setFieldText(const EditorField& field, const QString& text);
    void recordToForm();
    void formToRecord();
    void showDatabaseValues();
    void showResults();
    void updatePriceNotice();
    void showTotals();
    void showReport(bool quote);  // results, cost, sell price and the price notice
    void recalculateCurrent();
    void inputChanged(bool reread, bool follow);
    void fieldEdited(const QString& control);
    void fieldLeft(const QString& control);
    void proposeQuantities();
    void companyChanged(const QString& itemCombo);
    void setDatabaseFieldsEditable();
    void measurementSelectionChanged();
    std::vector<int> selectedMeasurements() const;

    EstimateEditorState state_;
    MemoryStream* estimateStream_ = nullptr;
    bool updating_ = false;
    bool editMode_ = false;
    bool closeConfirmed_ = false;
    QHash<QString, QWidget*> controls_;
    std::map<QString, QWidget*> pages_;
    QWidget* blankPage_ = nullptr;
    QWidget* chooserPage_ = nullptr;
    QLabel* heading_ = nullptr;
    QString lastDropTarget_;  // the measured-area edit last entered
    TF_PlantList* plantList_ = nullptr;  // child window, made on the first "Show"
    std::function<void(int)> help_;
};
