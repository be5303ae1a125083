#pragma once
// "Estimate DataBase Editor": a live grid on one price table at a time. The
// user chooses the table in CB_Tables, moves and edits rows through the grid
// and the navigator; a changed row is written to the table when it is posted
// (post button, moving to another row, choosing another table, closing).

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

class EstimateDatabase;
class QComboBox;
class QModelIndex;
class QPlainTextEdit;
class QSqlTableModel;
class PriceTableModel;
class QTableView;
class QToolButton;
class QAction;
class CompanyPickList;

class TF_DBEdit : public QDialog {
    Q_OBJECT
public:
    // Edits the price tables of the database in `directory` (the settings'
    // estimate database directory).
    explicit TF_DBEdit(const QString& directory, QWidget* parent = nullptr);
    ~TF_DBEdit() override;

    QComboBox* CB_Tables = nullptr;
    QWidget* DBNavigator1 = nullptr;
    QTableView* DBG_Table = nullptr;
    QPlainTextEdit* MEM_Info = nullptr;
    QAction* Refresh1 = nullptr;
    QAction* Close1 = nullptr;
    // "Price List": the chosen table to or from a supplier's CSV file.
    QAction* ExportCsv1 = nullptr;
    QAction* ImportCsv1 = nullptr;

    // The navigator's buttons.
    enum class NavButton { First, Prior, Next, Last, Insert, Delete, Post, Cancel };
    QToolButton* navButton(NavButton b) const { return nav_[size_t(b)]; }

    // The live data of the chosen table (nullptr when the entry has none).
    QSqlTableModel* QU_EstimateData() const;
    // The grid's columns: titles in order, and the model column of each.
    QStringList GridTitles() const;
    int ModelColumn(int gridColumn) const;
    // The company pick list of grid column 0 (empty when the table has none).
    QStringList PickList() const;

    // Choosing an entry of CB_Tables (also "Refresh"). Posts a changed row of
    // the table shown first; when that row is refused the choice is undone.
    void ChooseTable(int entry);
    // Posts a changed row, or drops an inserted row the user left empty.
    // False (with the database's message shown) when the table refuses it.
    bool PostPending();
    void CancelPending();

    // "Export to CSV..." and "Import from CSV...": the file is asked for;
    // the outcome (rows, or the refused line) is shown.
    void ExportCsv();
    void ImportCsv();

    // The close request's question and the post of a pending row.
    void reject() override;

private:
    void buildWindow();
    void buildNavigator();
    void onCurrentRowChanged(const QModelIndex& current, const QModelIndex& previous);
    void moveTo(int row);
    void insertRow();
    void deleteRow();
    void fillPickList(const QString& query);
    bool rowIsEmpty(int row) const;
    QString tableName() const;

    QString directory_;
    std::unique_ptr<EstimateDatabase> database_;
    std::unique_ptr<PriceTableModel> model_;  // destroyed before the database
    std::vector<int> gridColumns_;           // model column of each grid column
    std::vector<QToolButton*> nav_;
    CompanyPickList* pickList_ = nullptr;
    int entry_ = -1;
    int pendingRow_ = -1;  // the row with unposted changes
    bool moving_ = false;
};

// The manager's "Edit Estimate DataBase": hourglass while the editor is made,
// the manager hidden while it runs maximised and modally, then freed.
void EditEstimateDatabase(QWidget* manager, const QString& directory);
