/*
 * Lets the user pick a price category and one item in it. Choosing a category fetches its items
 * through itemsOf_ into items_, and applyFilter shows those that match the typed text, so typing
 * reads nothing anew. OK is enabled only while an item is current. The caller may call Preselect
 * before showing the dialog and reads ChosenCategory and ChosenItem afterwards.
 */
#include "editor/dialogs/TF_PriceItemChoice.h"

#include "editor/dialogs/DialogButtons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TF_PriceItemChoice::TF_PriceItemChoice(const QString& plant, std::vector<Category> categories, ItemsOf itemsOf,
                                       QWidget* parent)
    : QDialog(parent), categories_(std::move(categories)), itemsOf_(std::move(itemsOf))
{
    setObjectName("TF_PriceItemChoice");
    setWindowTitle(QStringLiteral("Priced As"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(420, 420);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Price \"%1\" as:").arg(plant), this);
    heading->setObjectName("LAB_Plant");
    layout->addWidget(heading);
    auto* form = new QFormLayout;
    CB_Category = new QComboBox(this);
    CB_Category->setObjectName("CB_Category");
    for (const Category& c : categories_)
        CB_Category->addItem(c.name, c.code);
    form->addRow(QStringLiteral("Category :"), CB_Category);
    ED_Filter = new QLineEdit(this);
    ED_Filter->setObjectName("ED_Filter");
    ED_Filter->setPlaceholderText(QStringLiteral("Type part of the name"));
    ED_Filter->setClearButtonEnabled(true);
    form->addRow(QStringLiteral("Filter :"), ED_Filter);
    layout->addLayout(form);
    LB_PriceItems = new QListWidget(this);
    LB_PriceItems->setObjectName("LB_PriceItems");
    layout->addWidget(LB_PriceItems, 1);
    LAB_Problem = new QLabel(this);
    LAB_Problem->setObjectName("LAB_Problem");
    LAB_Problem->setWordWrap(true);
    LAB_Problem->hide();
    layout->addWidget(LAB_Problem);

    const DialogButtons b = MakeOkCancel(*this);
    BBUT_OK = b.ok;
    BBUT_Cancel = b.cancel;
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(BBUT_OK);
    row->addWidget(BBUT_Cancel);
    layout->addLayout(row);

    // Connected only after the box was filled: the first addItem makes an entry current and would
    // signal before the filter, the item list and the buttons exist. The first category is
    // therefore loaded by the direct call below.
    connect(CB_Category, &QComboBox::currentIndexChanged, this, [this] { categoryChanged(); });
    connect(ED_Filter, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    connect(LB_PriceItems, &QListWidget::currentRowChanged, this,
            [this] { BBUT_OK->setEnabled(LB_PriceItems->currentItem() != nullptr); });
    connect(LB_PriceItems, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    categoryChanged();
    // The user types the name at once.
    ED_Filter->setFocus();
}

void TF_PriceItemChoice::categoryChanged()
{
    items_.clear();
    // Hidden first, so that a problem with the former category does not stay on show.
    LAB_Problem->hide();
    if (itemsOf_ && CB_Category->currentIndex() >= 0) {
        Items read = itemsOf_(CB_Category->currentData().toInt());
        // Items and an error may arrive together; the items are then listed above the message.
        items_ = std::move(read.items);
        if (!read.error.isEmpty()) {
            LAB_Problem->setText(read.error);
            LAB_Problem->show();
        }
    }
    items_.sort(Qt::CaseInsensitive);
    applyFilter();
}

void TF_PriceItemChoice::applyFilter()
{
    // Read before the box is cleared, so that the choice survives typing and, if the new category
    // has an item of the same name, a change of category. A choice that the filter hides is lost
    // and does not return when the filter is emptied.
    const QString current = ChosenItem();
    const QString filter = ED_Filter->text().trimmed();
    LB_PriceItems->clear();
    // The text may stand anywhere in the name, in either case: "oak" keeps both "Oak" and "Red
    // Oak".
    for (const QString& item : items_)
        if (filter.isEmpty() || item.contains(filter, Qt::CaseInsensitive))
            LB_PriceItems->addItem(item);
    const QList<QListWidgetItem*> again = LB_PriceItems->findItems(current, Qt::MatchExactly);
    // One item left is the one meant.
    if (!again.isEmpty())
        LB_PriceItems->setCurrentItem(again.front());
    else if (LB_PriceItems->count() == 1)
        LB_PriceItems->setCurrentRow(0);
    BBUT_OK->setEnabled(LB_PriceItems->currentItem() != nullptr);
}

// A code that no category has leaves the dialog as it was.
void TF_PriceItemChoice::Preselect(int code, const QString& item)
{
    const int at = CB_Category->findData(code);
    if (at < 0)
        return;
    // A change of index runs categoryChanged before this call returns, so the search below already
    // sees the new category's items. If the category was current before, its items are loaded
    // already.
    CB_Category->setCurrentIndex(at);
    const QList<QListWidgetItem*> found = LB_PriceItems->findItems(item, Qt::MatchExactly);
    if (!found.isEmpty())
        LB_PriceItems->setCurrentItem(found.front());
}

int TF_PriceItemChoice::ChosenCategory() const
{
    // Each entry carries its category's code as data; 0 stands for no category at all.
    return CB_Category->currentIndex() >= 0 ? CB_Category->currentData().toInt() : 0;
}

QString TF_PriceItemChoice::ChosenItem() const
{
    const QListWidgetItem* item = LB_PriceItems->currentItem();
    // Empty when nothing is current, which applyFilter also meets on its first run.
    return item ? item->text() : QString();
}
