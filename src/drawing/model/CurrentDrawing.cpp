/*
 * Keeps the data of the drawing in work and turns the kind numbers of system texts into words.
 * Everything reaches it through instance(), which follows one shared pointer; a
 * CurrentDrawingScope points it at a drawing of its own and puts the former one back at its end.
 * The logo is kept in the drawing's pixel format once one is set.
 */
#include "drawing/model/CurrentDrawing.h"

#include "drawing/model/NumberText.h"

// Returns the pointer by reference so that a scope can replace it. It starts at the program's own
// drawing.
CurrentDrawing*& CurrentDrawing::active()
{
    static CurrentDrawing program;
    static CurrentDrawing* current = &program;
    return current;
}

CurrentDrawing& CurrentDrawing::instance() { return *active(); }

// The colour format is set before the new drawing becomes active. Scopes must end in the reverse
// order of their making, since each puts back the pointer it found.
CurrentDrawingScope::CurrentDrawingScope(std::optional<int> colourFormat)
    : own_(new CurrentDrawing), previous_(CurrentDrawing::active())
{
    if (colourFormat)
        own_->setColourFormat(*colourFormat);
    CurrentDrawing::active() = own_.get();
}

CurrentDrawingScope::~CurrentDrawingScope() { CurrentDrawing::active() = previous_; }

CurrentDrawing::CurrentDrawing() : logo_(std::make_unique<Bitmap>(5, 5)) {}

// Affects logos set or reset from now on; the one already held is not converted.
void CurrentDrawing::setColourFormat(int code)
{
    colourFormat_ = code;
    bytesCode_ = pixfmt::bytesForCode(code);
}

void CurrentDrawing::setLogo(const Bitmap& bitmap)
{
    // The conversion works on a copy, so the caller's bitmap keeps its format.
    auto copy = std::make_unique<Bitmap>(bitmap);
    if (bytesCode_ >= 0)
        copy->setPixelFormat(pixfmt::codeForBytes(bytesCode_));
    logo_ = std::move(copy);
}

// Each flag clears its own part, and the colour format stays, so the blank logo is made in it.
void CurrentDrawing::reset(bool drawingInfo, bool logo, bool labelList)
{
    if (drawingInfo)
        info.reset();
    if (logo) {
        auto blank = std::make_unique<Bitmap>(5, 5);
        if (bytesCode_ >= 0)
            blank->setPixelFormat(pixfmt::codeForBytes(bytesCode_));
        logo_ = std::move(blank);
    }
    if (labelList)
        labels = LabelList();
}

// Units of 1 mean inches; any other value is worded in centimetres. With inches, 11 stays "11
// Inches" while 48 is turned into feet, about 4. The singular is used below 2 for whole units and
// up to 1 for feet and metres.
QString ScaleSentence(int units, int d)
{
    if (units == 1) {
        QString s = QStringLiteral("1 Inch : ");
        if (d < 12)
            return s + QString::number(d) + (d < 2 ? QStringLiteral(" Inch") : QStringLiteral(" Inches"));
        long double v = d * 0.08333333333333333L;
        return s + FormatRealFixed(v, 6, 1) + (v > 1 ? QStringLiteral(" Feet") : QStringLiteral(" Foot"));
    }
    QString s = QStringLiteral("1 Centimeter : ");
    if (d < 100)
        return s + QString::number(d) + (d < 2 ? QStringLiteral(" Centimeter") : QStringLiteral(" Centimeters"));
    long double v = d * 0.01L;
    return s + FormatRealFixed(v, 6, 1) + (v > 1 ? QStringLiteral(" Meters") : QStringLiteral(" Meter"));
}

QString CurrentDrawing::systemLabelText(int kind, int index)
{
    const DrawingInfo defaults;
    // Empty notice fields are filled in the stored info itself, so asking for any kind of text can
    // change the drawing's data.
    if (info.noticeOwner.isEmpty())
        info.noticeOwner = defaults.noticeOwner;
    if (info.noticePrice.isEmpty())
        info.noticePrice = defaults.noticePrice;
    if (info.noticeHolder.isEmpty())
        info.noticeHolder = defaults.noticeHolder;
    const DrawingInfo& d = info;
    auto label = [&](bool code) -> QString {
        // The index starts at 1, so 1 reads entries[0], and the -1 of a text without a label gives
        // an empty string. The capacity is tested as well in case the count is larger than the
        // array.
        if (index < 1 || index > labels.count || index > LabelList::kCapacity)
            return {};
        const LabelEntry& e = labels.entries[size_t(index - 1)];
        return code ? e.code : e.description;
    };
    // OL_Alpha saves these numbers with its texts, so renumbering would change what stored
    // drawings show. Unlisted numbers such as 13 give an empty text.
    switch (kind) {
    case 1: return d.title;
    case 2: return d.project;
    case 3: return d.date;
    case 4: return d.drawnBy;
    case 5: return d.sheetNumber;
    case 6: return d.sheetCount;
    // Sheet "2" with a count of "5" gives "2 of 5".
    case 7: return d.sheetNumber + QStringLiteral(" of ") + d.sheetCount;
    case 8: return d.drawingNumber;
    case 9: return QString::number(d.scaleNumerator);
    case 10: return QString::number(d.scaleDenominator);
    case 11:
        // Units other than 0 and 1 give no name here, though ScaleSentence still words them in
        // centimetres.
        return d.units == 0 ? QStringLiteral("Metric") : d.units == 1 ? QStringLiteral("Imperial") : QString();
    case 12: return ScaleSentence(d.units, d.scaleDenominator);
    case 14: return label(true);
    case 15: return label(false);
    case 16:
        return QStringLiteral("This Plan Is The Sole Property Of ") + d.noticeOwner +
               QStringLiteral(". The Client Or Property Owner May Purchase This Plan For A Fee Of $") +
               d.noticePrice + QStringLiteral(" Plus GST.");
    case 17:
        return QStringLiteral("Until Then ") + d.noticeHolder +
               QStringLiteral(" Reserves All Rights To Its Use.  Any Attempt To Re-Distribute This Plan Is "
                              "Unlawfull And Punishable By Law.");
    // Kinds 18 to 23 are the notice in six short lines, which BlockFiles stacks; 16 and 17 are its
    // two long lines.
    case 18: return QStringLiteral("This Plan Is The Sole Property Of ") + d.noticeOwner + QStringLiteral(".");
    case 19: return QStringLiteral("The Client Or Property Owner May Purchase");
    case 20: return QStringLiteral("This Plan For A Fee Of $") + d.noticePrice + QStringLiteral(" Plus GST.");
    case 21: return QStringLiteral("Until Then ") + d.noticeHolder + QStringLiteral(" Reserves All Rights");
    case 22: return QStringLiteral("To Its Use.  Any Attempt To Re-Distribute This");
    case 23: return QStringLiteral("Plan Is Unlawfull And Punishable By Law.");
    default: return {};
    }
}
