#pragma once
// "Plant Schedule": the plant symbols of the plan, one line per clip-art
// item with its title, how many the plan has, the groups they are in and
// the price-list item it is priced as. A double click on a line selects
// its symbols on the plan one after the other; "Priced As" chooses the
// price-list item once for the practice. The window stays open beside the
// editor, which hands it the schedule again whenever the drawing changes.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

class TF_PlantSchedule : public QDialog {
    Q_OBJECT
public:
    // One line of the window.
    struct Row {
        QString set;
        QString item;
        QString title;
        int count = 0;
        // Of those, the symbols hidden on the plan (a hidden object or group).
        int hidden = 0;
        QStringList groups;
        // The objects of the list that hold its symbols, in list order.
        std::vector<int> objects;
        // "Category: item", or empty when not priced yet.
        QString pricedAs;
    };
    enum Column { TitleColumn, CountColumn, GroupsColumn, PricedAsColumn, ColumnCount };

    explicit TF_PlantSchedule(QWidget* parent = nullptr);

    // The lines, in order; the current line stays on its item. problem:
    // why the prices could not be read (shown under the lines), or empty.
    void SetRows(std::vector<Row> rows, const QString& problem = QString());
    const std::vector<Row>& Rows() const { return rows_; }
    // The line selected, or -1.
    int CurrentRow() const;

    // The editor's side: selecting an object of the plan, and choosing what
    // a line's item is priced as.
    void SetShowObject(std::function<void(int object)> show) { showObject_ = std::move(show); }
    void SetChoosePrice(std::function<void(const Row&)> choose) { choosePrice_ = std::move(choose); }

    // The next symbol of the line (the first again after the last).
    void ShowNextSymbol(int row);
    // "Priced As" for the current line.
    void ChoosePrice();

    QTableWidget* SG_Schedule = nullptr;
    QLabel* LAB_Total = nullptr;
    QLabel* LAB_Problem = nullptr;
    QPushButton* BBUT_PriceAs = nullptr;
    QPushButton* BBUT_Close = nullptr;

private:
    std::vector<Row> rows_;
    // The symbol last shown per item (set, item).
    std::map<std::pair<QString, QString>, size_t> next_;
    std::function<void(int)> showObject_;
    std::function<void(const Row&)> choosePrice_;
};
