#pragma once
// The rows of one price table for editing, shared by several designers: a
// row changed or deleted by someone else since it was shown is refused on
// post instead of written over, and every post is one transaction.

#include <QSqlTableModel>

#include <map>

class EstimateDatabase;
struct PriceTable;

class PriceTableModel : public QSqlTableModel {
public:
    enum class PostResult {
        Posted,    // written and committed (or nothing was pending)
        Conflict,  // someone else changed a row first: nothing written, rows reloaded
        Failed,    // the database refused (a duplicate key...): nothing written
    };

    // The model reads through the database's connection, which must be open.
    PriceTableModel(EstimateDatabase& database, const PriceTable& table, QObject* parent = nullptr);

    const PriceTable& Table() const { return table_; }

    // Writes every pending change in one transaction. On Conflict the rows
    // are loaded again, so that the other change shows; PostError() says
    // which row, what changed and what was not saved.
    PostResult Post();
    const QString& PostError() const { return postError_; }

    bool select() override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    void revertRow(int row) override;

protected:
    bool updateRowInTable(int row, const QSqlRecord& values) override;
    bool deleteRowFromTable(int row) override;

private:
    QString columnName(const QString& field) const;
    void remember(int row);
    void shiftRows(int from, int delta);
    bool unchangedSinceShown(int row, const QSqlRecord& wanted);

    EstimateDatabase& database_;
    const PriceTable& table_;
    // The rows as shown before the user changed them, by model row.
    std::map<int, QSqlRecord> shown_;
    QString postError_;
    bool conflict_ = false;
};
