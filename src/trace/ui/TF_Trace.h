#pragma once
// The trace component: the user clicks an outline on the plan (or a line
// with "Linear"), then inside it; the window measures the perimeter and the
// area at the drawing's scale and keeps a labelled table of calculations,
// which goes back into the project's trace block.
//
// The manager runs it for one visit:
//   TF_Trace trace(this);
//   trace.OpenTrace(plan, project.Trace());
//   trace.SetTraceScale(numerator, denominator, "Metric" or "Imperial");
//   connect(&trace, &TF_Trace::HelpRequested, ...);
//   Ui::current().runModal(trace);
//   trace.StoreTrace(project.Trace());
//
// The tracing itself (the mouse state machine, the rubber band and the
// calculation) is the model's, TraceState; the window turns its mouse events
// into the model's calls, shows the results and repaints what each step
// reports.

#include "trace/TraceState.h"

#include <QMainWindow>
#include <QPoint>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTableWidget;
class QTableWidgetItem;
class TracePlanView;

class TF_Trace : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 4;
    static constexpr int kMinWidth = 800;
    static constexpr int kMinHeight = 470;

    explicit TF_Trace(QWidget* parent = nullptr);
    ~TF_Trace() override;

    // Sets the caption, keeps a copy of the plan, shows it fresh and fills
    // the table from the block.
    void OpenTrace(const Bitmap& plan, const TraceBlock& block);
    // The drawing's ratio and unit system ("Metric" or "Imperial"; any other
    // text keeps the current system).
    void SetTraceScale(int numerator, int denominator, const QString& system);
    // The table written back into the block (header and 90 records).
    void StoreTrace(TraceBlock& block);

    // "Clear": a fresh copy of the plan, no outline in progress. The table
    // is kept.
    void ResetImage();
    // "Delete Calculation": deletes the calculation in the selected row.
    void DeleteCalculation1Click();

    // The mouse over the plan, in plan coordinates (the plan view calls
    // these; points are kept on the plan).
    void PlanMouseDown(Qt::MouseButton button, QPoint at);
    void PlanMouseMove(QPoint at);
    void PlanMouseUp(Qt::MouseButton button, QPoint at);

    const TraceState& State() const { return state_; }
    const TraceTable& Table() const { return state_.Table(); }
    const O_Scale& TraceScale() const { return state_.Scale(); }
    O_Scale& TraceScale() { return state_.Scale(); }
    const O_Calc& Calc() const { return state_.Calc(); }
    // The plan as shown, with the outline and the marks.
    const Bitmap& DisplayBitmap() const { return state_.DisplayBitmap(); }
    bool Tracing() const { return state_.Tracing(); }
    bool Closed() const { return state_.Closed(); }

    // Controls.
    QWidget* PAN_Status = nullptr;
    QLabel* Label10 = nullptr;  // "Scale :"
    QLabel* Label8 = nullptr;   // "X :"
    QLabel* Label9 = nullptr;   // "Y:"
    QLineEdit* ED_Scale = nullptr;
    QLineEdit* ED_X = nullptr;
    QLineEdit* ED_Y = nullptr;
    QScrollArea* SB_Plan = nullptr;
    TracePlanView* IM_Plan = nullptr;
    QLabel* Label1 = nullptr;   // "Perimeter"
    QLabel* Label2 = nullptr;   // "Area"
    QLabel* Label12 = nullptr;  // "System"
    QLineEdit* ED_Perimiter = nullptr;
    QLineEdit* ED_PerimiterUnits = nullptr;
    QLineEdit* ED_Area = nullptr;
    QLineEdit* ED_AreaUnits = nullptr;
    QComboBox* CB_System = nullptr;
    QCheckBox* CHB_Linear = nullptr;
    QTableWidget* SG_Calc = nullptr;
    QAction* Clear1 = nullptr;
    QAction* DeleteCalculation1 = nullptr;
    QAction* ReturntoVEKManager1 = nullptr;
    QAction* Help1 = nullptr;

signals:
    // The Help menu: the manager shows the topic.
    void HelpRequested(int topic);

protected:
    // "Return to VEK Manager?": the window closes only on Yes.
    void closeEvent(QCloseEvent* e) override;

private:
    void buildWindow();
    QWidget* buildStatusPanel(QWidget* parent);
    QWidget* buildResultPanel(QWidget* parent);
    void buildGrid(QWidget* parent);
    void buildMenus();

    // Shows what a step of the model did: the changed plan pixels, the
    // results, the table and the model's message.
    void showStep(const TraceStep& step);
    void clearResults();

    void refreshGrid();
    void gridItemChanged(QTableWidgetItem* item);
    // Takes over a cell that is still being edited.
    void commitGridEdit();

    TraceState state_;
    bool refreshingGrid_ = false;
};
