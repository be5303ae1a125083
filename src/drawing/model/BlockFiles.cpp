/*
 * Builds the block drawings in memory and writes those whose files a folder lacks. WriteMissing
 * walks the names, picks the building function by position and hands the result to
 * objectfile::Write. Each building function fills a Builder, whose helpers make finished items on
 * one shared scratch bitmap, and combined() then folds the items into a single tree. Items are
 * stacked in the order they were added, so a frame goes in before the texts that lie on it.
 */
#include "drawing/model/BlockFiles.h"

#include "drawing/items/Insert.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/Combine.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/ObjectFile.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <vector>

namespace blockfiles {

namespace {

using Items = std::vector<std::unique_ptr<OL_DrawItem>>;

// The system label kinds of the drawing's data.
enum Kind {
    // These numbers end up in SystemTextKind, which is stored with the text, so renumbering one
    // would change what block files already written show. NoticeH1 and NoticeV1 are the first of a
    // run of consecutive kinds: notice() counts up from them.
    Typed = 0, Title = 1, Project = 2, Date = 3, DrawnBy = 4, SheetOf = 7, DrawingNumber = 8, ScaleSentence = 12,
    LabelCode = 14, LabelDescription = 15, NoticeH1 = 16, NoticeV1 = 18
};

// Serves for one block: the helpers append to items and combined() empties it. The scratch canvas
// is shared by all the items, so a font or pen set for one is still there for the next; each
// helper therefore sets what it depends on.
struct Builder {
    Bitmap scratch{800, 600, pixfmt::Bits24};
    Items items;

    // Any kind but Typed makes a system text, for which callers pass an empty typed string. The
    // index matters only to the kinds that name a row of the label list; elsewhere it stays -1.
    void text(int x, int y, const QString& typed, int kind = Typed, int index = -1, int points = 9, bool bold = false)
    {
        auto t = std::make_unique<OL_Alpha>();
        // The link to the drawing's data is set before the text is started, so that it is in place
        // when the text is measured and painted.
        t->IsSystemText = kind != Typed ? 1 : 0;
        t->SystemTextKind = uint8_t(kind);
        t->SystemLabelIndex = index;
        Font font;
        font.name = QStringLiteral("Arial");
        font.setSize(points);
        font.style = bold ? FontBold : 0;
        scratch.canvas().setFont(font);
        scratch.canvas().setPenColour(colour::Black);
        // StartText takes its font from the canvas, hence the setFont before it. There is no host,
        // so no label is wanted, and the label position simply repeats x, y. The final UpdateText
        // finishes the text in the same breath.
        t->StartText(scratch, nullptr, x, y, x, y, typed);
        t->UpdateText(scratch, x, y, x, y, true, typed);
        t->Visible = 1;
        t->GroupNo = 1;
        items.push_back(std::move(t));
    }

    void frame(int left, int top, int right, int bottom)
    {
        auto r = std::make_unique<OL_Rectangle>();
        Canvas& c = scratch.canvas();
        c.setPenColour(colour::Black);
        c.setPenWidth(1);
        r->StartAt(scratch, left, top);
        r->DragTo(scratch, right, bottom, false);
        r->FinishDrawing(scratch);
        r->Visible = 1;
        r->GroupNo = 1;
        items.push_back(std::move(r));
    }

    void logo(int left, int top, int right, int bottom)
    {
        auto logo = std::make_unique<OL_Insert>();
        logo->ImageIndex = OL_Insert::LogoIndex;
        // QRect built from two points includes both corners, so 5 to 165 is 161 pixels wide.
        logo->ResizeTo(scratch, QRect(QPoint(left, top), QPoint(right, bottom)));
        logo->Visible = 1;
        logo->GroupNo = 1;
        items.push_back(std::move(logo));
    }

    // One combination of everything, in the order made.
    std::unique_ptr<OL_DrawItem> combined(const QString& name)
    {
        // Needs at least one item; a single one comes back uncombined. Otherwise the tree leans
        // left: frame, a, b becomes Combine(Combine(frame, a), b), whose leaves still come out as
        // frame, a, b. Name, visibility and group are set on the outermost object.
        std::unique_ptr<OL_DrawItem> all = std::move(items.front());
        for (size_t i = 1; i < items.size(); ++i)
            all = std::make_unique<OL_Combine>(std::move(all), std::move(items[i]));
        all->Visible = 1;
        all->GroupNo = 1;
        all->ItemName = name;
        // Only emptied pointers are left by now; clearing drops them.
        items.clear();
        return all;
    }
};

std::unique_ptr<OL_DrawItem> titleBlock()
{
    Builder b;
    b.frame(0, 0, 380, 172);
    b.text(10, 8, QString(), Title, -1, 14, true);
    const struct {
        const char* caption;
        int kind;
    } rows[] = {{"Project:", Project}, {"Date:", Date},      {"Drawn by:", DrawnBy},
                {"Sheet:", SheetOf},   {"Drawing No:", DrawingNumber}, {"Scale:", ScaleSentence}};
    // Six rows 20 apart run from y = 42 to y = 142, inside the frame's bottom at 172. Another row
    // or a larger step needs the frame height checked.
    int y = 42;
    for (const auto& row : rows) {
        b.text(10, y, QString::fromLatin1(row.caption), Typed, -1, 9, true);
        b.text(100, y, QString(), row.kind);
        y += 20;
    }
    return b.combined(QStringLiteral("Title Block"));
}

std::unique_ptr<OL_DrawItem> logoBlock()
{
    Builder b;
    b.frame(0, 0, 170, 90);
    b.logo(5, 5, 165, 85);
    return b.combined(QStringLiteral("Logo Block"));
}

std::unique_ptr<OL_DrawItem> labelList()
{
    Builder b;
    b.text(10, 6, QStringLiteral("Label"), Typed, -1, 9, true);
    b.text(90, 6, QStringLiteral("Description"), Typed, -1, 9, true);
    // The label index starts at 1, not 0. Row 1 lands at y = 30, below the headings at 6, and row
    // 9 at y = 190.
    for (int i = 1; i <= 9; ++i) {
        b.text(10, 10 + 20 * i, QString(), LabelCode, i);
        b.text(90, 10 + 20 * i, QString(), LabelDescription, i);
    }
    return b.combined(QStringLiteral("Label List"));
}

// Line i shows kind firstKind + i, so NoticeH1 with 2 lines gives kinds 16 and 17, and NoticeV1
// with 6 lines gives 18 to 23.
std::unique_ptr<OL_DrawItem> notice(int firstKind, int lines)
{
    Builder b;
    for (int i = 0; i < lines; ++i)
        b.text(6, 6 + 16 * i, QString(), firstKind + i, -1, 8);
    return b.combined(QStringLiteral("Copyright Block"));
}

} // namespace

QStringList Names()
{
    return {QStringLiteral("titleblock.ido"), QStringLiteral("LogoBlock.ido"), QStringLiteral("LabelList.ido"),
            QStringLiteral("CopyRightH.ido"), QStringLiteral("CopyRightV.ido")};
}

QStringList WriteMissing(const QString& dir)
{
    QStringList problems;
    if (!QDir().mkpath(dir))
        return {QStringLiteral("The folder \"%1\" cannot be made.").arg(dir)};
    // The texts are measured with the data of a drawing of their own.
    CurrentDrawingScope scope;
    const QStringList names = Names();
    for (int n = 0; n < names.size(); ++n) {
        const QString path = QDir(dir).filePath(names[n]);
        // Existence is the only test: a file already there is kept whatever it holds, so a changed
        // layout reaches only folders that lack the file.
        if (QFileInfo::exists(path))
            continue;
        std::unique_ptr<OL_DrawItem> block;
        // The cases follow the order of Names(). A name inserted or moved there must be matched
        // here, since the last branch takes every index from 4 on.
        switch (n) {
        case 0: block = titleBlock(); break;
        case 1: block = logoBlock(); break;
        case 2: block = labelList(); break;
        case 3: block = notice(NoticeH1, 2); break;
        default: block = notice(NoticeV1, 6); break;
        }
        // One message is enough: a disk that refused one block refuses the
        // rest, and what is missing is written at the next start.
        const QString error = objectfile::Write(path, *block);
        if (!error.isEmpty())
            return problems << error;
    }
    return problems;
}

} // namespace blockfiles
