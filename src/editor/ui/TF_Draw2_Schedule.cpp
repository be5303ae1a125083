// The plant schedule in the editor: the window listing the plan's plant
// symbols, the price-list item each is priced as, and the schedule block
// that shows the counts on the plan.
#include "editor/ui/TF_Draw2.h"

#include "drawing/model/DrawItemList.h"
#include "editor/ScheduleBlock.h"
#include "editor/dialogs/TF_PlantSchedule.h"
#include "editor/dialogs/TF_PriceItemChoice.h"
#include "editor/ui/XScroll.h"
#include "platform/Ui.h"

#include <QToolButton>

namespace {

// The schedule as the window and the block show it.
struct PlanSchedule {
    std::vector<TF_PlantSchedule::Row> rows;
    std::vector<scheduleblock::Line> lines;
};

PlanSchedule scheduleOf(const OL_DrawItemList& list, O_ImageList& images);

} // namespace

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
    if (scheduleWindow_ && scheduleWindow_->isVisible())
        scheduleWindow_->SetRows(scheduleOf(*list_, *images_).rows);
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
    showResult(editor_->InsertObject(scheduleblock::Build(scheduleOf(*list_, *images_).lines, QPoint(0, 0), images_),
                                     QStringLiteral("Insert Plant Schedule")));
}

void TF_Draw2::UpdateScheduleBlocks()
{
    const std::vector<scheduleblock::Line> lines = scheduleOf(*list_, *images_).lines;
    // Nothing to do is no step and no repaint.
    if (scheduleblock::Stale(*list_, lines, images_) == 0)
        return;
    changeDrawing(QStringLiteral("Update Schedule"), [&] { scheduleblock::Update(*list_, lines, images_); });
}

// --- The schedule of the plan -------------------------------------------

#include "drawing/items/Insert.h"
#include "drawing/model/Combine.h"
#include "drawing/model/ImageList.h"

#include <map>

namespace {

PlanSchedule scheduleOf(const OL_DrawItemList& list, O_ImageList& images)
{
    std::map<std::pair<QString, QString>, TF_PlantSchedule::Row> byItem;
    std::map<std::pair<QString, QString>, int> pictureOf;
    for (int i = 0; i < list.Count(); ++i) {
        OL_DrawItem* top = list.Item(i);
        if (!top || scheduleblock::IsBlock(*top))
            continue;
        for (OL_DrawItem* leaf : LeavesOf(*top)) {
            auto* insert = dynamic_cast<OL_Insert*>(leaf);
            if (!insert || !images.IsClipArt(insert->ImageIndex))
                continue;
            const O_ClipImageRef* ref = nullptr;
            for (int c = 0; c < images.ClipArtCount(); ++c)
                if (images.ClipArtRef(c)->ImageIndex == insert->ImageIndex)
                    ref = images.ClipArtRef(c);
            if (!ref)
                continue;
            const auto key = std::pair(ref->SetName, ref->ItemName);
            TF_PlantSchedule::Row& row = byItem[key];
            row.set = ref->SetName;
            row.item = ref->ItemName;
            row.title = ref->ItemName;
            ++row.count;
            if (row.objects.empty() || row.objects.back() != i)
                row.objects.push_back(i);
            pictureOf.try_emplace(key, insert->ImageIndex);
        }
    }
    PlanSchedule schedule;
    for (auto& [key, row] : byItem) {
        schedule.lines.push_back({pictureOf[key], row.title, row.count});
        schedule.rows.push_back(std::move(row));
    }
    return schedule;
}

} // namespace

// --- Choosing the price-list item ------------------------------------------

#include "estimate/EstimateCategories.h"
#include "estimate/EstimateDatabase.h"
#include "platform/DataHome.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The categories whose records are plants counted one by one.
constexpr int kPlantCategories[] = {kTreesCode, kShrubsCode, kPerennialsCode, kGroundCoversCode};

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
    while (q.next())
        if (const QString item = q.value(0).toString().trimmed(); !item.isEmpty())
            result.items << item;
    return result;
}

} // namespace

void TF_Draw2::choosePriceFor(const QString& set, const QString& item, const QString& title)
{
    EstimateDatabase database(priceDbDir_.isEmpty() ? datahome::sub(QStringLiteral("EstimateDB")) : priceDbDir_,
                              EstimateDatabase::Mode::ReadOnly);
    TF_PriceItemChoice chooser(title, plantCategories(),
                               [&database](int code) { return priceItems(database, code); }, this);
    (void)set;
    (void)item;
    Ui::current().runModal(chooser);
}
