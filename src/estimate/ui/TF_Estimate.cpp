// The estimate window's frame: the measurements panel, the notebook, the
// record and form buttons, the menus, the modes and the record commands.
#include "estimate/ui/TF_Estimate.h"

#include "drawing/ui/TF_PlantList.h"
#include "estimate/EstimateMeasurements.h"
#include "estimate/ui/TF_EstimateReport.h"
#include "estimate/ui/TF_ReportInformation.h"
#include "platform/Captions.h"
#include "platform/Stream.h"
#include "platform/Ui.h"
#include "settings/CompanyDetails.h"
#include "drawing/model/NumberText.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* readOnlyEdit(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// The widgets are built here without an estimate; Open() fills them. The state gets the database
// directory before any of them exists.
TF_Estimate::TF_Estimate(const QString& dbDirectory, QWidget* parent)
    : QMainWindow(parent), state_(dbDirectory)
{
    setObjectName("TF_Estimate");
    setMinimumSize(kMinWidth, kMinHeight);
    buildFrame();
    buildMenus();
    initCaptions();
    setWindowTitle(ComposeCaption("Estimation"));
    setWindowState(Qt::WindowMaximized);
    // The signal belongs to the application and reports every focus change in it, so the handler
    // has to test that the new focus lies inside the notebook. Passing this window as context ends
    // the connection when the window is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Entering the notebook on a record's page starts editing it.
        if (now && NB_EstimateForm->isAncestorOf(now)) {
            EnterEditMode();
            // Remembers the last field entered that accepts measurements. A field that does not
            // accept them leaves the earlier one remembered.
            if (const EditorPage* page = currentPage())
                if (const EditorField* field = page->find(now->objectName()); field && field->dropTarget)
                    lastDropTarget_ = field->control;
        }
    });
}

TF_Estimate::~TF_Estimate() = default;

// Lays the window out as the measurements panel on the left, the heading, notebook and form
// buttons beside it, and the record panel below both. The notebook is created before buildPages()
// is called. The form's "Delete" and the record panel's "Delete" run the same command.
void TF_Estimate::buildFrame()
{
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildMeasurementsPanel());

    auto* main = new QVBoxLayout;
    heading_ = new QLabel("Estimate Form", central);
    heading_->setObjectName("LAB_Heading");
    QFont f = heading_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    heading_->setFont(f);
    main->addWidget(heading_);
    NB_EstimateForm = new QStackedWidget(central);
    NB_EstimateForm->setObjectName("NB_EstimateForm");
    main->addWidget(NB_EstimateForm, 1);
    buildPages();

    PAN_FormButtons = new QWidget(central);
    PAN_FormButtons->setObjectName("PAN_FormButtons");
    auto* formButtons = new QHBoxLayout(PAN_FormButtons);
    BitBtn4 = button("BitBtn4", "OK", PAN_FormButtons);
    BitBtn5 = button("BitBtn5", "Apply", PAN_FormButtons);
    BitBtn6 = button("BitBtn6", "Delete", PAN_FormButtons);
    formButtons->addStretch();
    formButtons->addWidget(BitBtn4);
    formButtons->addWidget(BitBtn5);
    formButtons->addWidget(BitBtn6);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_Estimate::FormOk);
    connect(BitBtn5, &QPushButton::clicked, this, &TF_Estimate::FormApply);
    connect(BitBtn6, &QPushButton::clicked, this, &TF_Estimate::DeleteRecord);
    main->addWidget(PAN_FormButtons);
    middle->addLayout(main, 1);
    outer->addLayout(middle, 1);
    outer->addWidget(buildRecordPanel());
    setCentralWidget(central);
}

QWidget* TF_Estimate::buildMeasurementsPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName("PAN_Measurements");
    panel->setFixedWidth(260);
    auto* v = new QVBoxLayout(panel);
    v->addWidget(new QLabel("Measurements", panel));
    auto* grid = new QGridLayout;
    ED_Perimiter = readOnlyEdit("ED_Perimiter", panel);
    ED_PerimiterUnits = readOnlyEdit("ED_PerimiterUnits", panel);
    ED_Area = readOnlyEdit("ED_Area", panel);
    ED_AreaUnits = readOnlyEdit("ED_AreaUnits", panel);
    grid->addWidget(new QLabel("Perimeter :", panel), 0, 0);
    grid->addWidget(ED_Perimiter, 0, 1);
    grid->addWidget(ED_PerimiterUnits, 0, 2);
    grid->addWidget(new QLabel("Area :", panel), 1, 0);
    grid->addWidget(ED_Area, 1, 1);
    grid->addWidget(ED_AreaUnits, 1, 2);
    v->addLayout(grid);
    v->addWidget(new QLabel("Label and Description", panel));
    LB_Calc = new QListWidget(panel);
    LB_Calc->setObjectName("LB_Calc");
    // Several measurements can be selected and dragged out together, but nothing can be dropped
    // here, so a drag cannot change the list.
    LB_Calc->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LB_Calc->setDragEnabled(true);
    LB_Calc->setDragDropMode(QAbstractItemView::DragOnly);
    connect(LB_Calc, &QListWidget::itemSelectionChanged, this, &TF_Estimate::measurementSelectionChanged);
    v->addWidget(LB_Calc, 1);
    // Besides dragging: a double click or the button puts the selected
    // measurements into the page's measured area (or length).
    BBUT_UseMeasurement = button("BBUT_UseMeasurement", "Use Measurement", panel);
    v->addWidget(BBUT_UseMeasurement);
    connect(BBUT_UseMeasurement, &QPushButton::clicked, this, &TF_Estimate::UseMeasurements);
    connect(LB_Calc, &QListWidget::itemDoubleClicked, this, [this] { UseMeasurements(); });
    return panel;
}

QWidget* TF_Estimate::buildRecordPanel()
{
    PAN_RecordButtons = new QWidget(this);
    PAN_RecordButtons->setObjectName("PAN_RecordButtons");
    auto* grid = new QGridLayout(PAN_RecordButtons);
    ED_Cost = readOnlyEdit("ED_Cost", PAN_RecordButtons);
    ED_SellPrice = readOnlyEdit("ED_SellPrice", PAN_RecordButtons);
    ED_MarkUp = new QLineEdit(PAN_RecordButtons);
    ED_MarkUp->setObjectName("ED_MarkUp");
    ED_SalesTax = new QLineEdit(PAN_RecordButtons);
    ED_SalesTax->setObjectName("ED_SalesTax");
    ED_GST = new QLineEdit(PAN_RecordButtons);
    ED_GST->setObjectName("ED_GST");
    const std::pair<const char*, QLineEdit*> totals[] = {{"Cost :", ED_Cost},
                                                          {"Sell Price :", ED_SellPrice},
                                                          {"Mark-Up (%) :", ED_MarkUp},
                                                          {"Sales Tax (% ):", ED_SalesTax},
                                                          {"GST (%):", ED_GST}};
    // Each total takes two grid columns, a caption and its edit. After the five totals column is
    // 10, and the navigation row and the price notice use it as their span to run the full width.
    int column = 0;
    for (const auto& [caption, edit] : totals) {
        grid->addWidget(new QLabel(caption, PAN_RecordButtons), 0, column++);
        grid->addWidget(edit, 0, column++);
    }
    // editingFinished comes on Enter or when the field loses the focus, so the estimate is
    // repriced once for an entry and not at each keystroke.
    for (QLineEdit* rate : {ED_MarkUp, ED_SalesTax, ED_GST})
        connect(rate, &QLineEdit::editingFinished, this, &TF_Estimate::RatesChanged);

    BBUT_New = button("BBUT_New", "New", PAN_RecordButtons);
    BBUT_Previous = button("BBUT_Previous", "Previous", PAN_RecordButtons);
    BBUT_Next = button("BBUT_Next", "Next", PAN_RecordButtons);
    ED_Current = readOnlyEdit("ED_Current", PAN_RecordButtons);
    BBUT_Delete = button("BBUT_Delete", "Delete", PAN_RecordButtons);
    BBUT_Summary = button("BBUT_Summary", "Misc.", PAN_RecordButtons);
    BBUT_FromPlan = button("BBUT_FromPlan", "From Plan", PAN_RecordButtons);
    auto* nav = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BBUT_New, BBUT_Previous, BBUT_Next, ED_Current, BBUT_Delete,
                                                      BBUT_Summary})
        nav->addWidget(w);
    nav->addStretch();
    nav->addWidget(BBUT_FromPlan);
    connect(BBUT_FromPlan, &QPushButton::clicked, this, &TF_Estimate::FromPlan);
    grid->addLayout(nav, 1, 0, 1, column);
    LAB_PriceNotice = new QLabel(PAN_RecordButtons);
    LAB_PriceNotice->setObjectName("LAB_PriceNotice");
    grid->addWidget(LAB_PriceNotice, 2, 0, 1, column);
    connect(BBUT_New, &QPushButton::clicked, this, &TF_Estimate::NewRecord);
    connect(BBUT_Previous, &QPushButton::clicked, this, &TF_Estimate::PreviousRecord);
    connect(BBUT_Next, &QPushButton::clicked, this, &TF_Estimate::NextRecord);
    connect(BBUT_Delete, &QPushButton::clicked, this, &TF_Estimate::DeleteRecord);
    connect(BBUT_Summary, &QPushButton::clicked, this, &TF_Estimate::ShowSummary);
    return PAN_RecordButtons;
}

void TF_Estimate::buildMenus()
{
    QMenu* file = menuBar()->addMenu("File");
    EstimateReport1 = file->addAction("Estimate Report", this, &TF_Estimate::EstimateReport);
    CustomerQuote1 = file->addAction("Customer Quote", this, &TF_Estimate::CustomerQuote);
    CustomerQuote1->setObjectName("CustomerQuote1");
    RepriceRecord1 = file->addAction("Re-price Record", this, &TF_Estimate::RepriceRecord);
    RepriceRecord1->setObjectName("RepriceRecord1");
    RepriceAll1 = file->addAction("Re-price All", this, &TF_Estimate::RepriceAll);
    RepriceAll1->setObjectName("RepriceAll1");
    FromPlan1 = file->addAction("From Plan", this, &TF_Estimate::FromPlan);
    FromPlan1->setObjectName("FromPlan1");
    ReturnToManager1 = file->addAction("Return to VEK Manager", this, [this] { RequestClose(); });
    QMenu* labels = menuBar()->addMenu("Label List");
    ShowLabelList1 = labels->addAction("Show", this, &TF_Estimate::ShowLabelList);
    HideLabelList1 = labels->addAction("Hide", this, &TF_Estimate::HideLabelList);
    ReportInformation1 = menuBar()->addAction("Report Information", this, &TF_Estimate::ReportInformation);
    QMenu* help = menuBar()->addMenu("Help");
    // Makes a handler for one help topic. The topic number is copied into it, but help_ is looked
    // up when the entry is chosen, so a help function set after the menus were built is still
    // used, and without one the entry does nothing.
    const auto topic = [this](int n) {
        return [this, n] {
            if (help_)
                help_(n);
        };
    };
    HelpMenu1 = help->addAction("Menu", this, topic(kHelpMenu));
    HelpTemplates1 = help->addAction("Templates", this, topic(kHelpTemplates));
    HelpStatusBar1 = help->addAction("Status Bar and Summary Sheets", this, topic(kHelpStatusBar));
}

// Loads an estimate into the window, prices it and then offers the plan's changed plant counts. On
// failure the message is shown and the window keeps the stream and widgets it had.
bool TF_Estimate::Open(const LabelList& labels, MemoryStream& estimate, const TraceBlock& trace,
                       const QString& heading)
{
    BusyCursor busy;
    const EstimateCommandResult opened = state_.Open(labels, estimate.bytes(), trace, heading);
    if (!opened.ok) {
        Ui::current().message(opened.message, MsgIcon::Error, MsgButtons::Ok, this);
        return false;
    }
    // Only the address is kept, and confirmClose() writes the estimate back through it, so the
    // caller's stream has to outlive the editing.
    estimateStream_ = &estimate;
    LB_Calc->clear();
    LB_Calc->addItems(LinesOf(state_.Measurements()));
    setWindowTitle(ComposeCaption("Estimation"));
    initCaptions();
    {
        // While updating_ is set, RatesChanged() returns at once, so rates being filled in one
        // after another cannot be read back half done.
        updating_ = true;
        const O_EstimateData& doc = state_.Document();
        ED_MarkUp->setText(FormatReal(doc.MarkupPercent));
        ED_SalesTax->setText(FormatReal(doc.SalesTaxPercent));
        ED_GST->setText(FormatReal(doc.GstPercent));
        updating_ = false;
    }
    BBUT_New->setEnabled(true);
    showCurrent();
    // The form is already filled at this point, so after the prices are refreshed the fields that
    // depend on the database are set up and shown again before the totals are worked out.
    report(state_.RefreshPrices());
    setDatabaseFieldsEditable();
    if (state_.Current())
        showDatabaseValues();
    RecalculateAllAndShow();
    // Plants placed or removed on the plan since the estimate was priced.
    if (offerPlanCounts(state_.PlanChanges()) > 0) {
        // The accepted counts are in the records but not yet on the form. Recalculating reads the
        // form first, so without this fresh showing the old count would be taken back from it.
        showCurrent();
        RecalculateAllAndShow();
    }
    return true;
}

// Asks about each changed count separately and returns how many were taken. Choice 0 is "Update
// the Estimate"; another answer leaves that record as it is.
int TF_Estimate::offerPlanCounts(const std::vector<PlanCountChange>& changes)
{
    int taken = 0;
    for (const PlanCountChange& change : changes)
        if (Ui::current().choose(change.Text(), MsgIcon::Confirmation,
                                 {QStringLiteral("Update the Estimate"), QStringLiteral("Keep the Estimate")},
                                 this) == 0) {
            state_.TakePlanCount(change);
            ++taken;
        }
    return taken;
}

// Compares the estimate with the plan, makes the records it lacks and offers the changed counts.
// When the plan could not be counted, the message is shown and the form stays as it was.
void TF_Estimate::FromPlan()
{
    // What the form shows counts as the estimate's quantity.
    formToRecord();
    const EstimateEditorState::FromPlanResult result = state_.FromPlan();
    if (!result.counted) {
        Ui::current().message(result.message, MsgIcon::Information, MsgButtons::Ok, this);
        return;
    }
    // A price table that cannot be read: the records are made all the same.
    if (!result.message.isEmpty())
        Ui::current().message(result.message, MsgIcon::Warning, MsgButtons::Ok, this);
    const int updated = offerPlanCounts(result.changes);
    showCurrent();
    RecalculateAllAndShow();
    // The note comes last because showing a record clears the status bar. One record made and
    // three updated reads "From Plan: 1 record made, 3 records updated."; changes that were
    // offered but all kept still give a line with zero counts.
    const auto made = qsizetype(result.made.size());
    statusBar()->showMessage(made == 0 && result.changes.empty()
                                 ? QStringLiteral("The estimate's plants are in step with the plan.")
                                 : QStringLiteral("From Plan: %1 made, %2 updated.")
                                       .arg(made == 1 ? QStringLiteral("1 record") : QString::number(made) + " records")
                                       .arg(updated == 1 ? QStringLiteral("1 record") : QString::number(updated) + " records"));
}

// Once the label list window has been made, its entries replace those in the state, even while it
// is hidden. If it was never opened, the state's own labels are returned.
LabelList TF_Estimate::TakeLabelList()
{
    if (plantList_)
        state_.SetLabels(plantList_->GetEntries());
    return state_.Labels();
}

// The form is read first, so that what was typed but not yet applied is in the bytes.
QByteArray TF_Estimate::CurrentEstimateBytes()
{
    formToRecord();
    return state_.Document().StreamBytes();
}

QString TF_Estimate::CurrentPageName() const
{
    QWidget* page = NB_EstimateForm->currentWidget();
    return page ? page->property("pageName").toString() : QString();
}

// Page names are matched without regard to case. A name that matches no page leaves the present
// page showing.
void TF_Estimate::showPage(const QString& name)
{
    for (const auto& [pageName, page] : pages_)
        if (pageName.compare(name, Qt::CaseInsensitive) == 0) {
            NB_EstimateForm->setCurrentWidget(page);
            return;
        }
}

void TF_Estimate::browseMode()
{
    // The record buttons are made visible before the focus is handed to "New", because a hidden
    // widget cannot take it.
    editMode_ = false;
    for (QWidget* w : std::initializer_list<QWidget*>{BBUT_New, BBUT_Previous, BBUT_Next, ED_Current, BBUT_Delete,
                                                      BBUT_Summary})
        w->setVisible(true);
    // The focus leaves the form first: left in the notebook (or passed on to
    // it when the hidden "OK" loses it) it would start editing again at once.
    QWidget* focus = QApplication::focusWidget();
    if (focus && (NB_EstimateForm->isAncestorOf(focus) || PAN_FormButtons->isAncestorOf(focus)))
        BBUT_New->setFocus();
    PAN_FormButtons->setVisible(false);
}

// Swaps the record buttons for the form buttons, so that the user cannot move to another record in
// the middle of an edit. The focus handler calls this at every move within the notebook, so it
// does nothing when editing has already begun, and also nothing on the blank page, on the category
// chooser or without a current record.
void TF_Estimate::EnterEditMode()
{
    const QString page = CurrentPageName();
    if (editMode_ || page == "BLANK" || page == "Category" || !state_.Current())
        return;
    editMode_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{BBUT_New, BBUT_Previous, BBUT_Next, ED_Current, BBUT_Delete,
                                                      BBUT_Summary})
        w->setVisible(false);
    PAN_FormButtons->setVisible(true);
}

// These commands need at least one record. "New" and "From Plan" are left out, since they also
// work on an empty estimate.
void TF_Estimate::updateButtons()
{
    const bool any = state_.HasRecords();
    for (QPushButton* b : {BBUT_Previous, BBUT_Next, BBUT_Delete, BBUT_Summary, BitBtn6})
        b->setEnabled(any);
}

void TF_Estimate::updateRecordLabel() { ED_Current->setText(state_.RecordLabel()); }

// Brings the form in line with the state's current position: the page first, then the record's
// fields, the database values and the results. Without a current record only the page changes. It
// does not read the form, so a caller that wants to keep typed values has to call formToRecord()
// beforehand.
void TF_Estimate::showRecordOrSummary()
{
    // A note on a converted measurement belongs to the record it went into.
    statusBar()->clearMessage();
    showPage(state_.PageName());
    if (!state_.Current())
        return;
    setDatabaseFieldsEditable();
    recordToForm();
    showDatabaseValues();
    recalculateCurrent();
}

void TF_Estimate::showCurrent()
{
    state_.ShowCurrent();
    updateButtons();
    showRecordOrSummary();
    updateButtons();
    updateRecordLabel();
    // Comes last, so that any focus left in the notebook by the filling of the page is moved out
    // and the window ends up browsing.
    browseMode();
}

// An empty message means there is nothing to tell. A command can succeed and still have a message,
// which is then shown as information and not as a warning.
void TF_Estimate::report(const EstimateCommandResult& result)
{
    if (!result.message.isEmpty())
        Ui::current().message(result.message, result.ok ? MsgIcon::Information : MsgIcon::Warning, MsgButtons::Ok,
                              this);
}

// Only shows the category chooser; the record is made when ChooseCategoryOk() has a category. Both
// rows of buttons are hidden meanwhile, so browseMode(), which would show the record buttons, is
// not used here.
void TF_Estimate::NewRecord()
{
    // Clears the choice of the time before, so that a category has to be picked deliberately.
    CB_Category->setCurrentIndex(-1);
    NB_EstimateForm->setCurrentWidget(chooserPage_);
    editMode_ = false;
    PAN_FormButtons->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{BBUT_New, BBUT_Previous, BBUT_Next, ED_Current, BBUT_Delete,
                                                      BBUT_Summary})
        w->setVisible(false);
}

void TF_Estimate::ChooseCategoryOk()
{
    // Code 0 stands for no usable choice. The chooser then stays open and no record is made.
    const int code = ChooserCode(CB_Category->currentIndex());
    if (code == 0) {
        Ui::current().message("Select a category first.", MsgIcon::Information, MsgButtons::Ok, this);
        return;
    }
    state_.NewRecord(code);
    updateButtons();
    // The new record has to be on the form before RecalculateAllAndShow() reads the form back, or
    // the fields of the page shown earlier would go into it.
    showRecordOrSummary();
    updateRecordLabel();
    RecalculateAllAndShow();
    // EnterEditMode() returns early when editing is already marked, and a focus change during the
    // showing may have marked it. Clearing the flag makes sure the call goes through and the form
    // buttons, hidden by NewRecord(), appear.
    editMode_ = false;
    EnterEditMode();
}

// Nothing was created, so showing the current record again is enough; it also brings back the
// record buttons that NewRecord() hid.
void TF_Estimate::ChooseCategoryCancel() { showCurrent(); }

// Takes the form into the record before showing it again. In the opposite order the record's old
// values would overwrite what was typed.
void TF_Estimate::FormOk()
{
    RecalculateAllAndShow();
    showCurrent();
}

// Takes and prices the form as "OK" does but does not call browseMode(), so editing goes on.
void TF_Estimate::FormApply() { RecalculateAllAndShow(); }

void TF_Estimate::DeleteRecord()
{
    if (!state_.Current()) {
        // Nothing is shown, so there is nothing to delete.
        Ui::current().message("There is no record to delete.", MsgIcon::Information, MsgButtons::Ok, this);
        return;
    }
    if (Ui::current().message("Delete Record?", MsgIcon::Confirmation, MsgButtons::YesNo, this) != MsgResult::Yes)
        return;
    report(state_.DeleteCurrent());
    // The form still shows what was deleted: the record now current is shown
    // before anything is read back from the form.
    showCurrent();
    RecalculateAllAndShow();
}

void TF_Estimate::PreviousRecord()
{
    if (!state_.HasRecords())
        return;
    // Typed values have to be stored while their record is still the current one. After the move
    // the same call would put them into the neighbouring record.
    formToRecord();
    state_.Previous();
    showRecordOrSummary();
    updateRecordLabel();
    // This reads the form again, which is harmless only because the record moved to is already on
    // it.
    RecalculateAllAndShow();
}

void TF_Estimate::NextRecord()
{
    if (!state_.HasRecords())
        return;
    // As in PreviousRecord(), the form is stored before the position moves and read again only
    // after the new record is shown.
    formToRecord();
    state_.Next();
    showRecordOrSummary();
    updateRecordLabel();
    RecalculateAllAndShow();
}

void TF_Estimate::ShowSummary()
{
    if (!state_.HasRecords())
        return;
    // Stores and prices the record on the form while it is still current, so the summary starts
    // from up-to-date totals.
    RecalculateAllAndShow();
    state_.ShowSummary();
    showRecordOrSummary();
    updateRecordLabel();
}

// Takes the form into the current record, prices the whole estimate and shows the totals. Because
// the form is read first, it has to be showing the current record whenever this is called; after a
// move, a deletion or a change made directly to the records, show the record first.
void TF_Estimate::RecalculateAllAndShow()
{
    formToRecord();
    state_.RecalculateAll();
    showTotals();
}

// Shows results without reading the form, which is why the re-price commands end here and not in
// RecalculateAllAndShow().
void TF_Estimate::showTotals()
{
    showResults();
    ED_Cost->setText(state_.CostText());
    ED_SellPrice->setText(state_.SellPriceText());
    updatePriceNotice();
}

void TF_Estimate::updatePriceNotice()
{
    const O_EstimateData& doc = state_.Document();
    // The summary has no price of its own to compare, so it counts as no record and only the
    // estimate-wide notice can appear.
    const O_EDataType* record = state_.CurrentCode() != kSummaryCode ? state_.Current() : nullptr;
    QString notice;
    // A difference in the record on the form comes before the count for the whole estimate. With
    // the shown record in step and three others off, the text begins "3 records differ"; with none
    // off the notice is emptied.
    if (record && O_EstimateData::OffCurrentPrices(*record))
        notice = "The current prices give $" + FormatReal(record->ComputedTotal) +
                 " for this record; \"Re-price Record\" takes them.";
    else if (const int n = doc.CountOffCurrentPrices(); n > 0)
        notice = (n == 1 ? QStringLiteral("1 record differs") : QString::number(n) + " records differ") +
                 " from the current prices; \"Re-price All\" takes them.";
    LAB_PriceNotice->setText(notice);
}

void TF_Estimate::RepriceRecord()
{
    // On the summary, or without a record, there is nothing to re-price and no question is asked.
    const O_EDataType* record = state_.CurrentCode() != kSummaryCode ? state_.Current() : nullptr;
    if (!record)
        return;
    formToRecord();
    if (Ui::current().message("Take the current prices for this record? A total typed by hand is replaced.",
                              MsgIcon::Confirmation, MsgButtons::YesNo, this) != MsgResult::Yes)
        return;
    // The form was taken before the question; the repriced totals are shown
    // without reading it again, which would put the old total back.
    state_.Document().Reprice(state_.CurrentIndex());
    showTotals();
}

void TF_Estimate::RepriceAll()
{
    // Stores the form before the totals change. As in RepriceRecord(), it is not read again
    // afterwards, since it may still hold a total that has just been replaced.
    formToRecord();
    if (Ui::current().message("Take the current prices for every record? Totals typed by hand are replaced.",
                              MsgIcon::Confirmation, MsgButtons::YesNo, this) != MsgResult::Yes)
        return;
    state_.Document().RepriceAll();
    showTotals();
}

void TF_Estimate::RatesChanged()
{
    if (updating_)
        return;
    // All three rates are set together, whichever field was left, so the state always matches the
    // three fields.
    state_.SetRates(ParseReal(ED_MarkUp->text()), ParseReal(ED_SalesTax->text()), ParseReal(ED_GST->text()));
    // The rates as priced: a text that is not a number shows the 0 it counts as.
    updating_ = true;
    ED_MarkUp->setText(FormatReal(state_.Document().MarkupPercent));
    ED_SalesTax->setText(FormatReal(state_.Document().SalesTaxPercent));
    ED_GST->setText(FormatReal(state_.Document().GstPercent));
    updating_ = false;
    // Mark-up and taxes apply to the whole estimate, so every record is recalculated, not just the
    // one shown.
    RecalculateAllAndShow();
}

void TF_Estimate::EstimateReport() { showReport(false); }

void TF_Estimate::CustomerQuote() { showReport(true); }

// Runs the report or the quote on the document itself, so the form is stored and priced first. The
// company details are read anew for each quote.
void TF_Estimate::showReport(bool quote)
{
    RecalculateAllAndShow();
    showCurrent();
    TF_EstimateReport report(this);
    report.SetHelp(help_);
    report.setWindowState(Qt::WindowMaximized);
    if (quote)
        report.OpenQuoteOn(state_.Document(), O_CompanyDetails::Read());
    else
        report.OpenOn(state_.Document());
    // The editor stays shown under the report: hiding the window that runs
    // modally would end its modal run.
    Ui::current().runModal(report);
    // With records the current one is shown again after the report; an empty estimate only needs
    // its totals refreshed.
    if (state_.HasRecords())
        showCurrent();
    else
        RecalculateAllAndShow();
}

void TF_Estimate::ReportInformation()
{
    TF_ReportInformation dialog(state_.Document().ReportInfo, this);
    Ui::current().runModal(dialog);
}

void TF_Estimate::ShowLabelList()
{
    // The list window is made at the first request and filled from the state only then. Later
    // requests bring back the same window, so changes made in it survive hiding; TakeLabelList()
    // collects them.
    if (!plantList_) {
        plantList_ = new TF_PlantList(this);
        plantList_->SetEntries(state_.Labels());
    }
    plantList_->show();
    plantList_->raise();
}

void TF_Estimate::HideLabelList()
{
    if (plantList_)
        plantList_->hide();
}

// Asks whether to leave and, on "Yes", writes the estimate back to the stream given to Open().
// False means the user stays and nothing was stored. Without a successful Open() there is no
// stream and that step is skipped.
bool TF_Estimate::confirmClose()
{
    if (Ui::current().message("Return to VEK Manager?", MsgIcon::Confirmation, MsgButtons::YesNo, this) !=
        MsgResult::Yes)
        return false;
    // Has to come before the save, or values typed since the last recalculation would be missing
    // from the stream.
    formToRecord();
    if (estimateStream_)
        state_.Save(*estimateStream_);
    // The practice's depths and waste go with the estimate; the estimate is
    // saved even when they cannot be.
    if (const SaveResult saved = state_.SaveVolumeSettings(); !saved)
        Ui::current().message(saved.message, MsgIcon::Warning, MsgButtons::Ok, this);
    return true;
}

bool TF_Estimate::RequestClose()
{
    if (!confirmClose())
        return false;
    // Tells closeEvent(), which close() triggers, that the question was answered and the estimate
    // saved, so neither happens twice.
    closeConfirmed_ = true;
    close();
    return true;
}

void TF_Estimate::closeEvent(QCloseEvent* event)
{
    // The close box asks first, like the menu entry.
    if (closeConfirmed_ || confirmClose()) {
        // The confirmation is good for one close only. If the window is shown and closed again,
        // the question is asked anew.
        closeConfirmed_ = false;
        HideLabelList();
        event->accept();
    } else {
        // The user chose to stay, so the window remains open with the form untouched.
        event->ignore();
    }
}
