#pragma once
// "Priced As": the price-list category and item a plant symbol is priced
// as, chosen from the price database's items of the plant categories with a
// filter that narrows the list as the user types.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TF_PriceItemChoice : public QDialog {
    Q_OBJECT
public:
    struct Category {
        int code = 0;
        QString name;
    };
    // The items of a category, or the reason they cannot be read.
    struct Items {
        QStringList items;
        QString error;
    };
    using ItemsOf = std::function<Items(int code)>;

    // plant: the title the user is choosing for; categories in their order.
    TF_PriceItemChoice(const QString& plant, std::vector<Category> categories, ItemsOf itemsOf,
                       QWidget* parent = nullptr);

    // Starts on this category and item when they are listed.
    void Preselect(int code, const QString& item);
    // The category chosen (0 when none) and the item (empty when none).
    int ChosenCategory() const;
    QString ChosenItem() const;

    QComboBox* CB_Category = nullptr;
    QLineEdit* ED_Filter = nullptr;
    QListWidget* LB_PriceItems = nullptr;
    QLabel* LAB_Problem = nullptr;
    QPushButton* BBUT_OK = nullptr;
    QPushButton* BBUT_Cancel = nullptr;

private:
    void categoryChanged();
    void applyFilter();

    std::vector<Category> categories_;
    ItemsOf itemsOf_;
    QStringList items_;
};
