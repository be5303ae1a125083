#pragma once
// The drawing editor: the plan of the project's drawing at its scale, with
// rulers, the two rows of drawing tools, the option panel of the current
// tool, the colour palette and pen on the left and the status bar below.
//
// The window is the thin layer over the editor model (EditorState): it lays
// out, turns Qt events into the model's calls and repaints the rectangles
// each call reports. The manager runs it for one visit:
//   TF_Draw2 editor(&preview, this);
//   editor.AdoptLists(objects, images);            // when the project keeps them
//   editor.LoadDrawingStream(stream, false, true);
//   Ui::current().runModal(editor);                // closes through "Return to VEK Manager?"
//   auto stream = editor.SaveDrawingStream(true);
//   DrawingLists own = editor.ReleaseLists();
//   preview = editor.PlanBitmap();
//
// This file pair holds the frame, the lifecycle and the plan events;
// TF_Draw2_Build.cpp builds the controls and menus; TF_Draw2_Commands.cpp
// holds the menu commands.

#include "drawing/model/DrawingData.h"
#include "drawing/model/ListViews.h"
#include "drawing/model/Scale.h"
#include "editor/EditorState.h"
#include "editor/FocusSquare.h"
#include "settings/Palette.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class Bitmap;
class MemoryStream;
class OL_SubFormControl;
class TFS_ClipArt;
class O_XScroll;
class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QLineEdit;
class QSpinBox;
class QToolBar;
class QToolButton;
class Stream;

class TF_Draw2 : public QMainWindow, private EditorListener, private PlanImage, private InfoSink,
                 private ChoiceView {
    Q_OBJECT
public:
    static constexpr int MinWidth = 816;
    static constexpr int MinHeight = 289;
    static constexpr int ScaleEntryCount = 55;
    // The screen the editor needs.
    static constexpr int MinScreenWidth = 800;
    static constexpr int MinScreenHeight = 600;

    // Takes a copy of the manager's plan bitmap (none: a white 10 x 10 plan).
    explicit TF_Draw2(const Bitmap* managerPlan, QWidget* parent = nullptr);
    ~TF_Draw2() override;

    // The manager's side.
    // Uses the project's lists (borrowed) instead of the editor's own.
    void AdoptLists(OL_DrawItemList& objects, O_ImageList& images);
    // Reads the project's drawing without questions and without repainting
    // (the plan from the manager already shows it); scale boxes and rulers follow.
    DrawingResult LoadDrawingStream(Stream& stream, bool listsAreNew, bool keepLists);
    // "Select Paper Layout" and the layout of a new drawing: the plan takes
    // the size of the chosen sheet.
    void ChoosePaperLayout();
    std::unique_ptr<MemoryStream> SaveDrawingStream(bool keepLists) const;
    // Forgets the lists: adopted ones go back to their owner, the editor's
    // own ones are handed over (empty when the lists were adopted).
    DrawingLists ReleaseLists();
    const Bitmap& PlanBitmap() const { return *plan_; }
    Bitmap& PlanBitmap() override { return *plan_; }

    // The operations the tools and commands share.
    void SelectTool(ToolCode code, bool clearPanel);
    void ApplyPen();
    void RecolourCurrent();
    void Refresh(bool redraw);
    // fromBox: the scale box itself changed or was left (its text is checked).
    void ApplyScale(bool fromBox);
    void ResetLayout();
    void RefreshCaption();

    EditorState& Editor() { return *editor_; }
    const O_Scale& Scale() const { return scale_; }
    const Palette& Colours() const { return palette_; }
    OL_DrawItemList& Objects() { return *list_; }
    O_ImageList& Images() { return *images_; }
    O_XScroll& Scroller() { return *scroller_; }
    OL_SubFormControl& Panels() { return *panels_; }
    // The clip-art tool: the browser as the option panel, placing its picture.
    void ChooseClipArt();
    bool AskOnClose = true;
    int SelectionCriterion = 1;  // 1 First, 2 Last, 3 Largest, 4 Smallest
    // Shows a page of the help window (the manager owns it).
    void SetHelp(std::function<void(int)> help) { help_ = std::move(help); }

    // The controls, named as the tests and the help pages know them.
    QToolBar* TB_tools1 = nullptr;
    QToolBar* TB_Tools2 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QWidget* PAN_SubScreen = nullptr;
    QWidget* PAN_Side = nullptr;
    QToolButton* SBUT_CombineItems = nullptr;
    QToolButton* SBUT_LockItems = nullptr;
    QSpinBox* SE_LineWidth = nullptr;
    QFrame* PAN_CurrentColor = nullptr;
    QWidget* SB_Colours = nullptr;
    QLineEdit* ED_ToolInfo = nullptr;
    QComboBox* CB_Group = nullptr;
    QComboBox* CB_Scale = nullptr;
    QComboBox* CB_System = nullptr;
    QLineEdit* ED_X = nullptr;
    QLineEdit* ED_Y = nullptr;
    QToolButton* SBUT_Coord = nullptr;
    // Snapping of the cursor to the grid and to the points of objects, on or off.
    QToolButton* SBUT_Snap = nullptr;
    QAction* M_Exit = nullptr;
    QAction* M_RestoreLast = nullptr;
    QAction* M_Undo = nullptr;
    QAction* M_Redo = nullptr;
    QAction* M_PasteWithRectangle = nullptr;
    QMenu* M_FocusEdit = nullptr;
    QMenu* M_SelectionOptions = nullptr;
    QMenu* M_Move = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // EditorListener
    void toolInfoChanged(const QString& text) override;
    void objectListChanged(bool selectLast) override;
    void colourPicked(Colour colour) override;
    // PlanImage
    void Repaint() override;
    // InfoSink: what the objects write into the information box.
    void setInfoText(const QString& text) override;
    // ChoiceView: the group box.
    void SetEntries(const QStringList& entries) override;

    // TF_Draw2_Build.cpp
    void buildWindow();
    void buildMenus();
    void buildToolRows(QWidget* host);
    void buildSidePanel();
    void buildStatusBar(QWidget* host);
    QToolButton* toolButton(QToolBar* row, ToolCode code, const char* name, const QString& hint);
    void buildPalette();
    void showPaletteSelection();
    void showCurrentColour();

    // Plan events.
    void planPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint p,
                     bool doubleClick);
    void planMoved(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint p);
    void planReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint p);
    void showCoordinates(QPoint p);
    // The point the tools see for the plan point under the cursor.
    QPoint snapped(QPoint p);
    // Plan pixels that make a few screen pixels at the view's zoom.
    int planReach(double screenPixels) const;
    // Repaints what a model call changed and reports its failure.
    void showResult(const EditorResult& result);
    void toolButtonClicked(QToolButton* button, ToolCode code);
    void raiseToolButtons();
    void createEditor();
    void showPanel(int number);
    void attachList();
    void updateFillLimit();

    // Palette.
    void cellClicked(int n);
    void cellDoubleClicked(int n);
    void currentColourDoubleClicked();
    void lineWidthChanged();

    // TF_Draw2_Dialogs.cpp: page setup, printing, drawing information, viewer.
public:
    void PrintPlan();
    // The plan in vectors at its scale as an SVG file.
    void ExportSvg();
    void ExportDxf();
    // TF_Draw2_Dxf.cpp: "Import DXF", a DXF drawing's layers placed on the plan.
    void ImportDxf();
    void PrinterSetup();
    void ViewPlan();
    void CustomScale();
    void CropPlan();
    void EditDrawingInformation();
    // "Object List": the object list window, made on first use and kept.
    void ShowObjectList();
    class TF_Groups* ObjectListWindow() const { return groups_; }

private:
    // The list forgets the window's views before it or the window goes.
    void unbindObjectList();
    class TF_Crop2* crop_ = nullptr;  // made on first use, kept (Qt parent)
    class TF_Groups* groups_ = nullptr;

    // Zoom window and grid (TF_Draw2_Zoom.cpp).
public:
    // The Zoom tool's window while a zoom is in progress, else none.
    class TF_Zoom* ZoomWindow() const { return zoomWindow_.get(); }
    // "Grid": asks for the interval and lays the grid over the plan.
    void InsertGrid();

private:
    void zoomChanged() override;
    std::unique_ptr<class TF_Zoom> zoomWindow_;

    // Undo and redo (TF_Draw2_History.cpp).
public:
    void Undo();
    void Redo();
    // The drawing differs from the one last loaded or handed back.
    bool DrawingChanged() const { return editor_->DrawingChanged(); }
    // The manager took the drawing as it is now.
    void MarkDrawingSaved() { editor_->MarkSaved(); }

private:
    void historyChanged() override;
    void drawingRestored() override;
    // The Edit menu's undo and redo entries name their steps.
    void updateUndoActions();
    // A change made by a dialog of the window, as one step named what.
    void changeDrawing(const QString& what, const std::function<void()>& change, bool repaint = true);
    // The clip rectangle's entries of the Edit menu, enabled with a clip.
    std::vector<QAction*> clipActions_;

    // TF_Draw2_Commands.cpp
    void ImportDrawFile();
    void ExportDrawFile();
    void ImportBitmap();
    void ExportBitmap();
    void ClearDrawing();
    void RemoveTopObject();
    void UndeleteLastObject();
    void ChooseFont();
    void ExportWorkImageToClipboard();
    void ImportWorkImageFromClipboard();
    void ExportWorkImageToFile();
    void ImportWorkImageFromFile();
    void RotateWorkImage(int degrees);
    void ShowHelpPage(int page);
    void ScaleBoxChanged();
    void SystemBoxChanged();
    void ToggleCoordinates();

    // GPS point import (TF_Draw2_Gps.cpp): "Plot GPS Data", then each item
    // of the file asked about and plotted; what cannot be used is reported.
    void PlotGpsData();

    // Selection, moving and clipping (TF_Draw2_Selection.cpp).
    // The Selection Options, Edit and Move menus, the restore command and
    // the plan cursor follow the editor's state.
    void syncSelectionMenus();
    // A right press on a selection opens PM_SelectItem there; true when it did.
    bool selectionPopup(Qt::MouseButton button, QPoint planPoint);
    void buildSelectionPopup();
    // An inserted clip-art picture ends its move on release with "Final
    // Size" down, and the browser remembers where it was put.
    void connectInsertFollow();
    void addSelectionCommands(QMenu* menu, const char* prefix);
    void runSelectionCommand(EditorState::SelectionCommand command);
    void Paste();
    void RefreshFocus();
    void SaveSelectedAsIdo();
    void InsertIdoFile();
    // The file's object at the last mouse point; a file that cannot be read
    // says "Error in IDO file".
    void InsertObjectFile(const QString& file, int labelOffset, const QString& itemName);
    // The title, logo, label list and notice blocks of the object file
    // directory; their texts follow the drawing's data.
    void addBlockCommands(QMenu* insert);
    void InsertBlock(const QString& fileName, int labelOffset, const QString& itemName);
    // The drawing's label list edited in the label list dialog.
    void EditLabelList();
    QMenu* PM_SelectItem = nullptr;
    // The entries whose keys act on the selection or the move, enabled only
    // while there is one.
    std::vector<QAction*> selectionActions_;
    std::vector<QAction*> moveActions_;
    // Asks which parts to reset or take (drawing information, logo, label list).
    void askParts(bool& info, bool& logo, bool& labels);
    void saveColourFiles();

    // The plant schedule (TF_Draw2_Schedule.cpp): the window of the plan's
    // plant symbols and the schedule block on the plan.
public:
    // "Plant Schedule": the window, made on first use and kept.
    void ShowPlantSchedule();
    class TF_PlantSchedule* PlantScheduleWindow() const { return scheduleWindow_; }
    // Insert > "Plant Schedule": the block at the last mouse point, taken
    // along to move.
    void InsertScheduleBlock();
    // "Update Schedule": every schedule block shows the plan's counts.
    void UpdateScheduleBlocks();
    // The estimate database directory of the settings, where the items a
    // plant symbol can be priced as are listed (the data home's
    // "EstimateDB/" until set).
    void SetPriceDatabaseDir(const QString& dir) { priceDbDir_ = dir; }

private:
    // The schedule window shows the drawing as it is now.
    void refreshScheduleWindow();
    // Selects the object on the plan with the Select Object tool and
    // scrolls the view to it.
    void showScheduleObject(int index);
    // "Priced As" for a clip-art item of the schedule.
    void choosePriceFor(const QString& set, const QString& item, const QString& title);
    // The plan's schedule as the window and the block show it.
    struct PlanScheduleView;
    PlanScheduleView planSchedule();
    struct ScheduleTitles;
    std::shared_ptr<ScheduleTitles> scheduleTitles_;
    class TF_PlantSchedule* scheduleWindow_ = nullptr;  // Qt parent: the editor
    QString priceDbDir_;

    // The work image viewer, the loaded images chooser and the object list
    // following the plan's selection (TF_Draw2_WorkImage.cpp).
public:
    // "View Work Image": frees the previous viewer and opens a new one.
    void ViewWorkImage();
    // "Loaded Images": the chosen image becomes the work image.
    void ChooseLoadedImage();
    class TF_WorkImageView* WorkImageWindow() const { return workView_; }

private:
    void objectTaken(int index) override;
    // The viewer leaves the image list before the list changes or goes.
    void detachWorkImageView();
    void attachWorkImageView();
    void closeWorkImageView();
    // The clip-art browser, when it is up, shows the new work image.
    void RefreshClipArtPanel();
    class TF_WorkImageView* workView_ = nullptr;  // Qt parent: the editor

    std::unique_ptr<Bitmap> plan_;
    O_Scale scale_;
    O_RulerCross cross_;
    std::unique_ptr<Bitmap> rulerH_;
    std::unique_ptr<Bitmap> rulerV_;
    std::unique_ptr<OL_DrawItemList> ownObjects_;
    std::unique_ptr<O_ImageList> ownImages_;
    OL_DrawItemList* list_ = nullptr;
    O_ImageList* images_ = nullptr;
    std::unique_ptr<EditorState> editor_;
    // After the editor state: the panels edit its options.
    std::unique_ptr<OL_SubFormControl> panels_;
    TFS_ClipArt* clipArt_ = nullptr;
    FocusSquare square_;
    Palette palette_;
    std::vector<Colour> customColours_;
    QString drawConfigDir_;
    QString drawingsDir_;
    int lastSystem_ = 0;
    bool showPixels_ = false;
    std::function<void(int)> help_;

    O_XScroll* scroller_ = nullptr;
    std::vector<QToolButton*> toolButtons_;
    std::vector<QFrame*> cells_;
};
