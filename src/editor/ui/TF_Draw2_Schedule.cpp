// The plant schedule in the editor: the window listing the plan's plant
// symbols, the price-list item each is priced as, and the schedule block
// that shows the counts on the plan.
#include "editor/ui/TF_Draw2.h"

#include "clipart/ClipArtFile.h"
#include "clipart/ClipArtTitles.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/PlantSchedule.h"
#include "editor/ScheduleBlock.h"
#include "editor/dialogs/TF_PlantSchedule.h"
#include "editor/dialogs/TF_PriceItemChoice.h"
#include "editor/ui/XScroll.h"
#include "estimate/EstimateCategories.h"
#include "estimate/EstimateDatabase.h"
#include "platform/DataHome.h"
#include "platform/Ui.h"
#include "settings/DrawSetup.h"
#include "settings/PlantPriceMap.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>

// The catalogue the titles come from, read once per editor.
struct TF_Draw2::ScheduleTitles {
    O_ClipArtFile library;
    ClipArtTitles titles{library};
};

struct TF_Draw2::PlanScheduleView {
    std::vector<TF_PlantSchedule::Row> rows;
    std::vector<scheduleblock::Line> lines;
    // Why the plant prices could not be read, empty when they could.
    QString problem;
};

namespace {

// The categories whose records are plants counted one by one.
constexpr int kPlantCategories[] = {kTreesCode, kShrubsCode, kPerennialsCode, kGroundCoversCode};

QString categoryName(int code)
{
    const CategoryInfo* info = FindCategory(code);
    return info ? QString::fromLatin1(info->name) : QStringLiteral("Category %1").arg(code);
}

QString pricedAsText(const std::optional<PlantPrice>& price)
{
    return price ? QStringLiteral("%1: %2").arg(categoryName(price->category), price->item) : QString();
}

} // namespace

TF_Draw2::PlanScheduleView TF_Draw2::planSchedule()
{
    if (!scheduleTitles_) {
        scheduleTitles_ = std::make_shared<ScheduleTitles>();
        const DrawSetup& dirs = DrawSetup::current();
        scheduleTitles_->library.SetDirectories(dirs.clipArtPrimary, dirs.clipArtSecondary, dirs.personalClipArt);
    }
    const PlantSchedule schedule = PlantSchedule::FromPlan(*list_, *images_, scheduleTitles_->titles.Lookup());
    // A price list that cannot be read shows every plant unpriced; the
    // window says why.
    O_PlantPriceMap prices;
    const SettingsResult read = prices.Load(O_PlantPriceMap::DefaultPath());

    PlanScheduleView view;
    view.problem = read.messages.join(QLatin1Char(' '));
    for (const PlantScheduleItem& item : schedule.Items()) {
        TF_PlantSchedule::Row row;
        row.set = item.setName;
        row.item = item.itemName;
        row.title = item.title;
        row.count = item.count;
        row.hidden = item.hiddenCount;
        row.groups = item.groups;
        row.objects = item.objectIndices;
        row.pricedAs = pricedAsText(prices.Find(item.setName, item.itemName));
        view.rows.push_back(std::move(row));
        view.lines.push_back({item.imageIndex, item.title, item.count});
    }
    return view;
}

void TF_Draw2::ShowPlantSchedule()
{
    if (!scheduleWindow_) {
        scheduleWindow_ = new TF_PlantSchedule(this);
        scheduleWindow_->SetShowObject([this](int index) { showScheduleObject(index); });
        scheduleWindow_->SetChoosePrice(
            [this](const TF_PlantSchedule::Row& row) { choosePriceFor(row.set, row.item, row.title); });
    }
    scheduleWindow_->show();
    refreshScheduleWindow();
    scheduleWindow_->raise();
}

void TF_Draw2::refreshScheduleWindow()
{
    // Counted only while someone looks.
    if (!scheduleWindow_ || !scheduleWindow_->isVisible())
        return;
    PlanScheduleView view = planSchedule();
    scheduleWindow_->SetRows(std::move(view.rows), view.problem);
}

void TF_Draw2::showScheduleObject(int index)
{
    if (!list_->Item(index))
        return;
    if (editor_->CurrentTool != ToolCode::SelectObject) {
        raiseToolButtons();
        if (auto* b = findChild<QToolButton*>("SpeedButton23"))
            b->setChecked(true);
        SelectTool(ToolCode::SelectObject, true);
    }
    showResult(editor_->SelectObject(index));
    if (const OL_DrawItem* item = list_->Item(index))
        scroller_->CentreOn(item->Bounds().center());
}

void TF_Draw2::InsertScheduleBlock()
{
    showResult(editor_->InsertObject(scheduleblock::Build(planSchedule().lines, QPoint(0, 0), images_),
                                     QStringLiteral("Insert Plant Schedule")));
}

void TF_Draw2::UpdateScheduleBlocks()
{
    // Most plans hold no block: the catalogue is not read for them.
    if (scheduleblock::BlocksOf(*list_).empty())
        return;
    const std::vector<scheduleblock::Line> lines = planSchedule().lines;
    // Nothing to do is no step and no repaint.
    if (scheduleblock::Stale(*list_, lines, images_) == 0)
        return;
    changeDrawing(QStringLiteral("Update Schedule"), [&] { scheduleblock::Update(*list_, lines, images_); });
}

// --- Choosing the price-list item ------------------------------------------

namespace {

std::vector<TF_PriceItemChoice::Category> plantCategories()
{
    std::vector<TF_PriceItemChoice::Category> categories;
    for (int code : kPlantCategories)
        if (const CategoryInfo* info = FindCategory(code))
            categories.push_back({code, QString::fromLatin1(info->name)});
    return categories;
}

// The items of the category's price table, or why they cannot be read.
TF_PriceItemChoice::Items priceItems(EstimateDatabase& database, int code)
{
    TF_PriceItemChoice::Items result;
    const CategoryInfo* info = FindCategory(code);
    const PriceTable* table = info ? FindPriceTable(QString::fromLatin1(info->table)) : nullptr;
    if (!table)
        return result;
    if (!database.Open()) {
        result.error = database.LastError();
        return result;
    }
    // The table name is one of the fixed price tables.
    QSqlQuery q(database.Connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT DISTINCT item FROM %1").arg(database.Quoted(table->name)))) {
        result.error = QStringLiteral("The price list \"%1\" cannot be read: %2")
                           .arg(QString::fromLatin1(info->name), q.lastError().text());
        return result;
    }
    // The item as the records look it up, so not trimmed; a key longer than
    // a record keeps could never be found again.
    while (q.next())
        if (const QString item = q.value(0).toString(); !item.trimmed().isEmpty() && item.size() <= kPriceKeyMax)
            result.items << item;
    return result;
}

} // namespace

void TF_Draw2::choosePriceFor(const QString& set, const QString& item, const QString& title)
{
    // The price list would refuse itself whole the next time it is read.
    if (set.size() > O_PlantPriceMap::MaxNameChars || item.size() > O_PlantPriceMap::MaxNameChars) {
        Ui::current().message(QStringLiteral("The name of the clip-art set or item is too long to keep its price."),
                              MsgIcon::Error, MsgButtons::Ok, this);
        return;
    }
    // The practice's list is read again: another window may have changed it.
    const QString path = O_PlantPriceMap::DefaultPath();
    O_PlantPriceMap prices;
    if (const SettingsResult read = prices.Load(path); !read) {
        // Written now, it would lose every mapping the damaged file holds.
        Ui::current().message(read.messages.join(QLatin1Char(' ')) +
                                  QStringLiteral(" Repair or remove the file to choose plant prices."),
                              MsgIcon::Error, MsgButtons::Ok, this);
        return;
    }
    EstimateDatabase database(priceDbDir_.isEmpty() ? datahome::sub(QStringLiteral("EstimateDB")) : priceDbDir_,
                              EstimateDatabase::Mode::ReadOnly);
    TF_PriceItemChoice chooser(title, plantCategories(),
                               [&database](int code) { return priceItems(database, code); }, this);
    if (const std::optional<PlantPrice> now = prices.Find(set, item))
        chooser.Preselect(now->category, now->item);
    if (Ui::current().runModal(chooser) != QDialog::Accepted || chooser.ChosenItem().isEmpty())
        return;
    prices.Set(set, item, PlantPrice{chooser.ChosenCategory(), chooser.ChosenItem()});
    if (const SaveResult saved = prices.Save(path); !saved) {
        Ui::current().message(saved.message, MsgIcon::Error, MsgButtons::Ok, this);
        return;
    }
    refreshScheduleWindow();
}
