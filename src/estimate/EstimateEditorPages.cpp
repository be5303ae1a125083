/*
 * Describes the estimate editor's pages as data: each category code has a page of fields, and a
 * field carries its control name, caption, place and the functions that turn a record's value into
 * text and back. The pages are built once, at the first call of EditorPageOf, and hold no record;
 * the caller passes the record to each read or write. Beside them stand the captions that quote
 * the constants in force, the proposals worked out from typed measures, and the check of
 * whole-number entries. Control names tie these together as plain strings, so a control renamed in
 * a page builder must be renamed in ConstantCaptions and ProposeQuantities too.
 */
#include "estimate/EstimateEditorPages.h"

#include "drawing/model/NumberText.h"
#include "estimate/EDataTypes.h"
#include "estimate/EstimateConstants.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <functional>
#include <type_traits>
#include <array>
#include <memory>

namespace {

// A whole number typed as such ("3", " 3 ", "3.0", "1e2"); text that is no
// number counts as 0. A number with a fraction never gets here: the window
// refuses it (FieldEntryProblem).
int32_t ParseCount(const QString& text)
{
    // "1e2" parses to 100, equals its own floor and is returned as 100. The range is tested before
    // the cast, because converting a real outside the int32 range is undefined behaviour in C++.
    // Text that fails a test is left to ParseInteger.
    const std::optional<long double> v = TryParseReal(text.trimmed());
    if (v && *v == std::floor(*v) && *v >= INT32_MIN && *v <= INT32_MAX)
        return int32_t(*v);
    return ParseInteger(text);
}

// A field of record type R reached through acc(R&), which returns a
// reference to the stored or working value. The accessors and conversions
// are held as std::function, so the field code is compiled once per record
// type and value type rather than once per field of the hundreds listed.
template <class R, class T>
using Accessor = std::function<T&(R&)>;

// Every kind of field is made here. The accessor may be a pointer to a data member such as
// &R::Cost, since std::function can call one on an object and hand back a reference; an element of
// an array has no such pointer and needs a lambda. The lambdas below keep their own copies of the
// accessor and the conversions, because they run long after the page builder has returned.
template <class R, class T>
EditorField bind(const QString& control, const QString& caption, FieldKind kind, FieldRole role,
                 FieldReaction reaction, Accessor<R, T> acc, std::function<QString(const T&)> toText,
                 std::function<T(const QString&)> fromText)
{
    EditorField f;
    f.control = control;
    f.caption = caption;
    f.kind = kind;
    f.role = role;
    // A result cannot be typed, so the reaction passed in is dropped for it; callers of real and
    // count can leave the default Edit in place.
    f.reaction = role == FieldRole::Result ? FieldReaction::None : reaction;
    f.read = [acc, toText](const O_EDataType& r) -> QString {
        // The window handles records through their base class, so the real type is checked at each
        // call. A record of another category reads as empty text instead of being misread.
        auto* typed = dynamic_cast<const R*>(&r);
        // The accessor takes a non-const reference because write shares it, hence the cast. This
        // holds only as long as an accessor does nothing but return its reference; one that
        // changed the record would do so during a read.
        return typed ? toText(acc(const_cast<R&>(*typed))) : QString();
    };
    // A result field leaves write unset, so code that stores typed text must test the role or the
    // function before calling it. Database fields do get a write, like input fields.
    if (role != FieldRole::Result)
        f.write = [acc, fromText](O_EDataType& r, const QString& text) {
            // A record of another type is left unchanged, without any notice to the caller.
            if (auto* typed = dynamic_cast<R*>(&r))
                acc(*typed) = fromText(text);
        };
    return f;
}

QString RealText(const long double& v) { return FormatReal(v); }
QString CountText(const int32_t& v) { return QString::number(qint64(v)); }
QString SameText(const QString& v) { return v; }
QString FlagText(const bool& v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }
// Exactly "1" means on, the text FlagText produces; any other text, the empty one included,
// switches the flag off.
bool FlagValue(const QString& t) { return t == "1"; }

// A real field stands for a real in the record, so a typed decimal is kept
// (the accessor's type says so: it must return a long double&).
template <class R>
EditorField real(const QString& c, const QString& cap, Accessor<R, long double> acc,
                 FieldRole role = FieldRole::Input, FieldReaction re = FieldReaction::Edit)
{
    return bind<R, long double>(c, cap, FieldKind::Real, role, re, std::move(acc), RealText, ParseReal);
}

// A count field stands for a whole number in the record.
template <class R>
EditorField count(const QString& c, const QString& cap, Accessor<R, int32_t> acc,
                  FieldRole role = FieldRole::Input, FieldReaction re = FieldReaction::Edit)
{
    return bind<R, int32_t>(c, cap, FieldKind::Integer, role, re, std::move(acc), CountText, ParseCount);
}

// The limit works twice: maxLength tells the window, and the cut on writing holds whatever the
// window let through. With a limit of 20, the first 20 characters of a longer text are stored. A
// limit of 0 or less means no cut.
template <class R>
EditorField text(const QString& c, const QString& cap, int max, Accessor<R, QString> acc,
                 FieldKind kind = FieldKind::Text, FieldRole role = FieldRole::Input,
                 FieldReaction re = FieldReaction::Edit)
{
    EditorField f = bind<R, QString>(c, cap, kind, role, re, std::move(acc), SameText,
                                     [max](const QString& t) { return max > 0 ? t.left(max) : t; });
    f.maxLength = max;
    return f;
}

template <class R>
EditorField flag(const QString& c, const QString& cap, Accessor<R, bool> acc)
{
    return bind<R, bool>(c, cap, FieldKind::Flag, FieldRole::Input, FieldReaction::Edit, std::move(acc), FlagText,
                         FlagValue);
}

// This and the next helpers take a field by value and return the changed copy, so they can be
// nested around real, count or text in one expression. A hidden field keeps its read and write and
// still belongs to the page.
EditorField hide(EditorField f)
{
    f.hidden = true;
    return f;
}

// The tab number counts from 1 in the order of the page's tabs list; 0, the default, is what
// fields outside the tabs carry, such as the totals of the site preparation page.
EditorField at(EditorField f, int row, int column, int tab = 0)
{
    f.row = row;
    f.column = column;
    f.tab = tab;
    return f;
}

// Replaces whatever reaction the field was built with, so a measure that takes a dropped area
// reacts as the depth, waste and height fields do.
EditorField drop(EditorField f)
{
    f.dropTarget = true;
    f.reaction = FieldReaction::Area;
    return f;
}

// The label named here can get its text from ConstantCaptions. The plant pages share the built-in
// caption "1 - 25", for instance, while the map holds "1 - 9" for LAB_T2QuantityA.
EditorField named(EditorField f, const QString& captionControl)
{
    f.captionControl = captionControl;
    return f;
}

// The quantity a unit price multiplies, the price shown after it.
EditorField priced(EditorField f, const QString& priceControl)
{
    f.priceControl = priceControl;
    return f;
}

// The total is the one sum the user may type over, so it is an input with a reaction of its own,
// which lets the window tell it from an ordinary edit.
template <class R>
EditorField actualTotal(const QString& control)
{
    return real<R>(control, "Actual Total :", &R::ActualTotal,
                   FieldRole::Input, FieldReaction::ActualTotal);
}

// Short names for the roles used all through the page builders. Of the three roles, it is RES that
// makes bind leave out the write function and the reaction.
constexpr auto DB = FieldRole::Database;
constexpr auto RES = FieldRole::Result;

// The code must be the summary's or one that FindCategory knows, because the category is used
// below without a test for null. Code 14 gives the name "13" and the title control "LAB_T13Title";
// the summary gets fixed texts, as it is no category.
EditorPage makePage(int code)
{
    EditorPage p;
    p.code = code;
    p.name = code == kSummaryCode ? QStringLiteral("Summary") : PageNameOf(code);
    const CategoryInfo* info = FindCategory(code);
    p.title = code == kSummaryCode ? QStringLiteral("Miscellaneous") : QString::fromLatin1(info->name);
    p.titleControl = code == kSummaryCode ? QStringLiteral("LAB_TSummaryTitle") : "LAB_T" + p.name + "Title";
    return p;
}

EditorPage summaryPage()
{
    using R = O_EDataTypeSummary;
    EditorPage p = makePage(kSummaryCode);
    auto& f = p.fields;
    f.push_back(at(real<R>("ED_TSummarySoil", "Soil (cubic yrd) :", &R::SoilYards, RES), 0, 0));
    f.push_back(at(real<R>("ED_TSummarySoilAdditional", "Additional Soil :", &R::SoilAdditional), 0, 1));
    f.push_back(at(priced(real<R>("ED_TSummarySoilAmount", "Soil Amount :", &R::SoilAmount, RES), "LAB_TSummarySoilCost"), 1, 0));
    f.push_back(at(real<R>("ED_TSummarySoilTotal", "Soil Total :", &R::SoilTotal, RES), 1, 1));
    f.push_back(at(real<R>("ED_TSummaryMulch", "Mulch (cubic yrd) :", &R::MulchYards, RES), 2, 0));
    f.push_back(at(real<R>("ED_TSummaryMulchAdditional", "Additional Mulch :", &R::MulchAdditional), 2, 1));
    f.push_back(at(priced(real<R>("ED_TSummaryMulchAmount", "Mulch Amount :", &R::MulchAmount, RES), "LAB_TSummaryMulchCost"), 3, 0));
    f.push_back(at(real<R>("ED_TSummaryMulchTotal", "Mulch Total :", &R::MulchTotal, RES), 3, 1));
    f.push_back(at(real<R>("ED_TSummaryGranular", "Granular (tons) :", &R::GranularTons, RES), 4, 0));
    f.push_back(at(real<R>("ED_TSummaryGranularAdditional", "Additional Granular :", &R::GranularAdditional), 4, 1));
    f.push_back(at(priced(real<R>("ED_TSummaryGranularAmount", "Granular Amount :", &R::GranularAmount, RES), "LAB_TSummaryGranularCost"), 5, 0));
    f.push_back(at(real<R>("ED_TSummaryGranularTotal", "Granular Total :", &R::GranularTotal, RES), 5, 1));
    f.push_back(at(real<R>("ED_TSummaryTotal", "Total :", &R::Total, RES), 6, 1));
    // Hidden, but still bound to the record, so its value can be read and written by control name
    // like the others.
    f.push_back(hide(actualTotal<R>("ED_TSummaryActualTotal")));
    // Under the amounts, the area each material covers at the practice's
    // depth and waste: the amount they give is proposed as its additional
    // quantity, and how it was worked out is shown.
    for (int m = 0; m < kLooseMaterials; ++m) {
        // The name serves in the captions and in the control names, and ProposeQuantities puts the
        // same control names together again from LooseControlName.
        const QString name = LooseControlName(LooseMaterial(m));
        // Each material takes two rows below the amounts, which end at row 6: the first starts at
        // 7, the second at 9 and the third at 11, each with its formula one row lower.
        const int row = 7 + m * 2;
        // Captured by value in the accessors below, since the loop variable is gone by the time a
        // field is read or written.
        const size_t i = size_t(m);
        f.push_back(at(drop(real<R>("ED_TSummary" + name + "Area", name + " Area (Square Feet) :",
                                    [i](R& r) -> long double& { return r.CoverArea[i]; })), row, 0));
        f.push_back(at(real<R>("ED_TSummary" + name + "Depth", "Depth (inches) :",
                               [i](R& r) -> long double& { return r.CoverSpread[i].depthInches; }, FieldRole::Input,
                               FieldReaction::Area), row, 1));
        f.push_back(at(real<R>("ED_TSummary" + name + "Waste", "Waste (%) :",
                               [i](R& r) -> long double& { return r.CoverSpread[i].wastePercent; }, FieldRole::Input,
                               FieldReaction::Area), row, 2));
        // Filled in by hand because bind needs a stored value to refer to, and this text is made
        // anew by CoverFormula at each read. It is a result, so it gets no write.
        EditorField formula;
        formula.control = "ED_TSummary" + name + "Volume";
        formula.caption = name + " Volume :";
        formula.kind = FieldKind::Text;
        formula.role = RES;
        formula.reaction = FieldReaction::None;
        formula.row = row + 1;
        formula.column = 0;
        formula.wide = true;
        formula.read = [m](const O_EDataType& r) {
            auto* summary = dynamic_cast<const R*>(&r);
            return summary ? summary->CoverFormula(LooseMaterial(m)) : QString();
        };
        f.push_back(formula);
    }
    // Row 13 is the first free one after three materials of two rows each; a further material
    // would need this number raised. The reaction is Area because the figure goes into the
    // proposed amounts.
    f.push_back(at(real<R>("ED_TSummaryGranularTonsPerYard", "Granular Tons per Cubic Yard :",
                           &R::GranularTonsPerCubicYard, FieldRole::Input,
                           FieldReaction::Area), 13, 0));
    return p;
}

// Pages 1, 2, 3 and 12: plants priced per plant.
template <class R>
EditorPage plantPage(int code)
{
    // The class R and the code must belong together: the code decides the control names and title,
    // R decides which records the fields accept. A mismatch would compile and leave the fields
    // empty.
    EditorPage p = makePage(code);
    const QString t = "T" + p.name;
    // The guarantee edit is spelt differently on the pages of shrubs and trees.
    const QString guarantee = (code == kShrubsCode || code == kTreesCode) ? "ED_" + t + "Guarente" : "ED_" + t + "Guarentee";
    auto& f = p.fields;
    f.push_back(text<R>("CB_" + t + "Item", "Item :", O_EDataPlant::kItemMax, &R::Item,
                        FieldKind::Item, FieldRole::Input, FieldReaction::ItemChoice));
    f.push_back(count<R>("ED_" + t + "Quantity", "Quantity :", &R::Quantity));
    // Decided at compile time, so that the three price members are not asked of a class without
    // them. The other branch names O_EDataType12 outright; a further class without the three
    // prices would need a branch of its own, or these fields would read empty for it.
    if constexpr (std::is_base_of_v<O_EDataPricedPlant, R>) {
        f.push_back(named(real<R>("ED_" + t + "QuantityA", "1 - 25", &R::PriceA, DB), "LAB_" + t + "QuantityA"));
        f.push_back(named(real<R>("ED_" + t + "QuantityB", "26 - 99", &R::PriceB, DB), "LAB_" + t + "QuantityB"));
        f.push_back(named(real<R>("ED_" + t + "QuantityC", "100 Plus", &R::PriceC, DB), "LAB_" + t + "QuantityC"));
    } else {
        using P = O_EDataType12;
        // The single price sits in the control that holds the first quantity price on the other
        // plant pages, so its name ends in QuantityA although no quantity break applies.
        f.push_back(real<P>("ED_" + t + "QuantityA", "Cost :", &P::Cost, DB));
        f.push_back(text<P>("ED_T12Info", "Info :", 255, &P::Info, FieldKind::Text, DB));
        f.push_back(text<P>("ED_T12Colour", "Colour :", 50, &P::Colour, FieldKind::Text, DB));
        f.push_back(text<P>("ED_T12Bloom", "Bloom :", 50, &P::Bloom, FieldKind::Text, DB));
        f.push_back(text<P>("ED_T12SunShade", "Sun / Shade :", 50, &P::SunShade, FieldKind::Text, DB));
        f.push_back(text<P>("ED_T12Hgt", "Height :", 20, &P::Height, FieldKind::Text, DB));
    }
    f.push_back(flag<R>("CHB_" + t + "Soil", "Soil", &R::SoilOn));
    f.push_back(flag<R>("CHB_" + t + "Mulch", "Mulch", &R::MulchOn));
    f.push_back(flag<R>("CHB_" + t + "Delivery", "Delivery", &R::DeliveryOn));
    f.push_back(real<R>("ED_" + t + "Labour", "Labour (%) :", &R::LabourPercent));
    f.push_back(real<R>(guarantee, "Guarentee (%) :", &R::GuaranteePercent));
    f.push_back(real<R>("ED_" + t + "TaxableAmount", "Taxable Amount :", &R::TaxableAmount, RES));
    f.push_back(real<R>("ED_" + t + "SubTotal", "Sub Total :", &R::SubTotal, RES));
    f.push_back(real<R>("ED_" + t + "DeliveryTotal", "Delivery :", &R::DeliveryTotal, RES));
    f.push_back(real<R>("ED_" + t + "LabourTotal", "Labour :", &R::LabourTotal, RES));
    f.push_back(real<R>("ED_" + t + "GuarenteTotal", "Guarentee :", &R::GuaranteeTotal, RES));
    f.push_back(real<R>("ED_" + t + "Total", "Total :", &R::Total, RES));
    f.push_back(actualTotal<R>("ED_" + t + "ActualTotal"));
    // One combo is enough here, as these tables are looked up by item alone; the paver and precast
    // pages also name a second.
    p.keyCombo1 = "CB_" + t + "Item";
    return p;
}

EditorPage flagstonePage()
{
    using R = O_EDataType4;
    EditorPage p = makePage(kFlagstonesCode);
    auto& f = p.fields;
    f.push_back(text<R>("CB_T4Item", "Style / Material :", 100, &R::Item, FieldKind::Item,
                        FieldRole::Input, FieldReaction::ItemChoice));
    // A change here leads to a proposal for ED_T4Actual in ProposeQuantities, which finds this
    // field's text by its control name.
    f.push_back(drop(real<R>("ED_T4Area", "Trace Area (Square Feet) :", &R::TraceArea)));
    // A proposed value the user types over is kept: only the measures it
    // comes from propose it again.
    f.push_back(real<R>("ED_T4Actual", "Actual Area (Square Feet) :", &R::Area,
                        FieldRole::Input, FieldReaction::ItemChoice));
    f.push_back(real<R>("ED_T4Cost", "Cost / Square Foot :", &R::Cost, DB));
    f.push_back(real<R>("ED_T4DeliveryCost", "Delivery / Square Foot :", &R::DeliveryCost, DB));
    f.push_back(flag<R>("CHB_T4Delivery", "Delivery", &R::DeliveryOn));
    f.push_back(flag<R>("CHB_T4Concrete", "Concrete", &R::ConcreteOn));
    f.push_back(flag<R>("CHB_T4Granular", "Granular", &R::GranularOn));
    f.push_back(flag<R>("CHB_T4Labour", "Labour", &R::LabourOn));
    f.push_back(flag<R>("CHB_T4Equipment", "Equipment", &R::EquipmentOn));
    // These four counts are not shown but stay bound to the record, and their label names match
    // the price captions that ConstantCaptions makes.
    f.push_back(hide(named(count<R>("ED_T4Portland", "Portland", &R::PortlandCount), "LAB_T4Portland")));
    f.push_back(hide(named(count<R>("ED_T4Sealbond", "Sealbond", &R::SealbondCount), "LAB_T4Sealbond")));
    f.push_back(hide(named(count<R>("ED_T4Bricksand", "Brick Sand", &R::BrickSandCount), "LAB_T4Bricksand")));
    f.push_back(hide(named(count<R>("ED_T4LatexSealer", "Latex Sealer", &R::LatexSealerCount), "LAB_T4LatexSealer")));
    f.push_back(hide(real<R>("ED_T4tons", "Tons :", &R::Tons, RES)));
    f.push_back(real<R>("ED_T4Subtotal", "Sub Total :", &R::SubTotal, RES));
    // What the total is made of, delivery included.
    f.push_back(real<R>("ED_T4DeliveryTotal", "Delivery :", &R::DeliveryTotal, RES));
    f.push_back(real<R>("ED_T4ConcreteTotal", "Concrete :", &R::ConcreteTotal, RES));
    f.push_back(real<R>("ED_T4EquipmentTotal", "Equipment :", &R::EquipmentTotal, RES));
    f.push_back(real<R>("ED_T4LAbourTotal", "Labour :", &R::LabourTotal, RES));
    // Part of the total, so shown even though its counts have no boxes.
    f.push_back(real<R>("ED_T4MiscTotal", "Miscellaneous :", &R::MiscTotal, RES));
    f.push_back(real<R>("ED_T4Total", "Total :", &R::Total, RES));
    f.push_back(actualTotal<R>("ED_T4ActualTotal"));
    p.keyCombo1 = "CB_T4Item";
    return p;
}

// Pages 5 and 10: six typed lines.
EditorPage stockPage()
{
    using R = O_EDataType5;
    EditorPage p = makePage(kStockCode);
    auto& f = p.fields;
    for (int i = 0; i < R::kLines; ++i) {
        // Control names count from 1 and the record's arrays from 0: ED_T5Item1 belongs to
        // Lines[0], and its row on the page is 0 as well.
        const QString n = QString::number(i + 1);
        f.push_back(at(text<R>("ED_T5Item" + n, "Item", 100, [i](R& r) -> QString& { return r.Lines[size_t(i)].Item; }), i, 0));
        f.push_back(at(count<R>("ED_T5Quantity" + n, "Quantity", [i](R& r) -> int32_t& { return r.Lines[size_t(i)].Quantity; }), i, 1));
        f.push_back(at(real<R>("ED_T5Price" + n, "Price", [i](R& r) -> long double& { return r.Lines[size_t(i)].Price; }), i, 2));
        f.push_back(at(real<R>("ED_T5Sub" + n, "Amount", [i](R& r) -> long double& { return r.LineAmount[size_t(i)]; }, RES), i, 3));
    }
    // The total is an int64_t, which count cannot bind: six lines of 2147483647 each add up to
    // 12884901882, far beyond int32. The second conversion only fills the parameter; as a result
    // the field has no write that would call it.
    f.push_back(bind<R, int64_t>("ED_T5Quantity", "Total Quantity :", FieldKind::Integer, RES, FieldReaction::None,
                                 &R::TotalQuantity,
                                 [](int64_t v) { return QString::number(v); }, [](const QString&) { return 0; }));
    f.push_back(flag<R>("CHB_T5Soil", "Soil", &R::SoilOn));
    f.push_back(flag<R>("CHB_T5Mulch", "Mulch", &R::MulchOn));
    f.push_back(flag<R>("CHB_T5Delivery", "Delivery", &R::DeliveryOn));
    f.push_back(real<R>("ED_T5Labour", "Labour (%) :", &R::LabourPercent));
    f.push_back(real<R>("ED_T5Guarente", "Guarentee (%) :", &R::GuaranteePercent));
    f.push_back(real<R>("ED_T5SubTotal", "Sub Total :", &R::SubTotal, RES));
    f.push_back(real<R>("ED_T5DeliveryTotal", "Delivery :", &R::DeliveryTotal, RES));
    f.push_back(real<R>("ED_T5LabourTotal", "Labour :", &R::LabourTotal, RES));
    f.push_back(real<R>("ED_T5GuarenteTotal", "Guarentee :", &R::GuaranteeTotal, RES));
    f.push_back(real<R>("ED_T5Total", "Total :", &R::Total, RES));
    f.push_back(actualTotal<R>("ED_T5ActualTotal"));
    return p;
}

// Like the stock page, this one sets no key combo, since its lines are typed by the user and not
// picked from a price table.
EditorPage generalPage()
{
    using R = O_EDataType10;
    EditorPage p = makePage(kGeneralCode);
    auto& f = p.fields;
    for (int i = 0; i < R::kLines; ++i) {
        const QString n = QString::number(i + 1);
        f.push_back(at(text<R>("ED_T10Item" + n, "Item", 100, [i](R& r) -> QString& { return r.Lines[size_t(i)].Item; }), i, 0));
        f.push_back(at(count<R>("ED_T10Quantity" + n, "Quantity", [i](R& r) -> int32_t& { return r.Lines[size_t(i)].Quantity; }), i, 1));
        f.push_back(at(real<R>("ED_T10Cost" + n, "Cost", [i](R& r) -> long double& { return r.Lines[size_t(i)].Cost; }), i, 2));
        f.push_back(at(real<R>("ED_T10Sub" + n, "Amount", [i](R& r) -> long double& { return r.LineAmount[size_t(i)]; }, RES), i, 3));
    }
    f.push_back(text<R>("ED_T10Note", "Note :", 100, &R::Note));
    f.push_back(flag<R>("CHB_T10PerItem", "Per Item", &R::DeliveryPerItem));
    f.push_back(real<R>("ED_T10Delivery", "Delivery Charge :", &R::DeliveryCharge));
    f.push_back(real<R>("ED_T10Labour", "Labour (%) :", &R::LabourPercent));
    // Bound directly for the same reason as the total quantity of the stock page: the sum is 64
    // bits wide.
    f.push_back(bind<R, int64_t>("ED_T10Quantity", "Total Quantity :", FieldKind::Integer, RES, FieldReaction::None,
                                 &R::TotalQuantity,
                                 [](int64_t v) { return QString::number(v); }, [](const QString&) { return 0; }));
    f.push_back(real<R>("ED_T10SubTotal", "Sub Total :", &R::SubTotal, RES));
    f.push_back(real<R>("ED_T10DeliveryTotal", "Delivery :", &R::DeliveryTotal, RES));
    f.push_back(real<R>("ED_T10LabourTotal", "Labour :", &R::LabourTotal, RES));
    f.push_back(real<R>("ED_T10Total", "Total :", &R::Total, RES));
    f.push_back(actualTotal<R>("ED_T10ActualTotal"));
    return p;
}

EditorPage sitePreparationPage()
{
    using R = O_EDataType11;
    EditorPage p = makePage(kSitePreparationCode);
    // The order matters: the equipment fields below are placed on tab 1 and the material fields on
    // tab 2, counted along this list.
    p.tabs = QStringList{"Equipment / Labour", "Materials"};
    auto& f = p.fields;
    for (int i = 0; i < R::kLines; ++i) {
        const QString n = QString::number(i + 1);
        f.push_back(at(text<R>("ED_T11Equipment" + n, "Equipment / Labour", 100, [i](R& r) -> QString& { return r.Equipment[size_t(i)].EquipmentName; }), i, 0, 1));
        f.push_back(at(real<R>("ED_T11Hours" + n, "Hours", [i](R& r) -> long double& { return r.Equipment[size_t(i)].Hours; }), i, 1, 1));
        f.push_back(at(real<R>("ED_T11ECost" + n, "Rate", [i](R& r) -> long double& { return r.Equipment[size_t(i)].Rate; }), i, 2, 1));
        f.push_back(at(real<R>("ED_T11ESub" + n, "Amount", [i](R& r) -> long double& { return r.EquipmentAmount[size_t(i)]; }, RES), i, 3, 1));
        f.push_back(at(text<R>("ED_T11Description" + n, "Description", 100, [i](R& r) -> QString& { return r.Materials[size_t(i)].MaterialDescription; }), i, 0, 2));
        f.push_back(at(count<R>("ED_T11Quantity" + n, "Quantity", [i](R& r) -> int32_t& { return r.Materials[size_t(i)].Quantity; }), i, 1, 2));
        f.push_back(at(real<R>("ED_T11MCost" + n, "Cost", [i](R& r) -> long double& { return r.Materials[size_t(i)].MaterialCost; }), i, 2, 2));
        f.push_back(at(real<R>("ED_T11MSub" + n, "Amount", [i](R& r) -> long double& { return r.MaterialAmount[size_t(i)]; }, RES), i, 3, 2));
    }
    f.push_back(real<R>("ED_T11Hours", "Total Hours :", &R::TotalHours, RES));
    f.push_back(real<R>("ED_T11EquipmentTotal", "Equipment / Labour :", &R::EquipmentTotal, RES));
    f.push_back(real<R>("ED_T11MAterialTotal", "Materials :", &R::MaterialTotal, RES));
    f.push_back(real<R>("ED_T11Total", "Total :", &R::Total, RES));
    f.push_back(actualTotal<R>("ED_T11ActualTotal"));
    return p;
}

// The piece edits of a vendor page: count, area per piece, piece area.
template <class R>
void pieceFields(std::vector<EditorField>& f, const std::vector<std::array<QString, 4>>& names)
{
    // The position in the list is the index into the record's Count, AreaPerPiece and PieceArea
    // arrays. Exchanging two entries would store one piece's count under another, and a list
    // longer than the arrays would reach past their end.
    for (size_t i = 0; i < names.size(); ++i) {
        // The four texts are the controls for the count, the area per piece and the piece area,
        // followed by the caption of the count.
        const auto& n = names[i];
        f.push_back(at(count<R>(n[0], n[3], [i](R& r) -> int32_t& { return r.Count[i]; }), int(i), 0));
        f.push_back(at(real<R>(n[1], "Area Per", [i](R& r) -> long double& { return r.AreaPerPiece[i]; }, DB), int(i), 1));
        f.push_back(at(real<R>(n[2], "Area", [i](R& r) -> long double& { return r.PieceArea[i]; }, RES), int(i), 2));
    }
}

// Serves two record classes that share their fields and differ in their pieces, two for one and
// seven for the other. Shared controls get their names from the page name, while the piece
// controls are spelt out because they follow no common pattern.
template <class R>
EditorPage componentPaverPage(int code)
{
    EditorPage p = makePage(code);
    const QString t = "T" + p.name;
    auto& f = p.fields;
    f.push_back(text<R>("CB_" + t + "Company", "Company :", 100, &R::Company,
                        FieldKind::Company, FieldRole::Input, FieldReaction::CompanyChoice));
    f.push_back(text<R>("CB_" + t + "Item", "Item :", 100, &R::Item, FieldKind::Item,
                        FieldRole::Input, FieldReaction::ItemChoice));
    f.push_back(drop(real<R>("ED_" + t + "TraceArea", "Trace Area (Square Feet) :", &R::TraceArea)));
    // An ordinary run-time choice: both branches are compiled for both classes, and the code picks
    // the list that fits the arrays of R. Passing a code that does not go with R would pair the
    // wrong names with the pieces.
    if (code == kDualPaversCode)
        pieceFields<R>(f, {{"ED_T6Bundles", "ED_T6AreaPerBundle", "ED_T6BundlesTotal", "Bundles"},
                           {"ED_T6Sections", "ED_T6AreaPerSection", "ED_T6SectionsTotal", "Sections"}});
    else
        pieceFields<R>(f, {{"ED_T7SquareBundles", "ED_T7AreaPerSquareBundle", "ED_T7SquareBundlesTotal", "Square Bundles"},
                           {"ED_T7SquareSections", "ED_T7AreaPerSquareSection", "ED_T7SquareSectionsTotal", "Square Sections"},
                           {"ED_T7RectangleBundles", "ED_T7AreaPerRectangleBundle", "ED_T7RectangleBundlesTotal", "Rectangle Bundles"},
                           {"ED_T7RectangleSections", "ED_T7AreaPerRectangleSection", "ED_T7RectangleSectionsTotal", "Rectangle Sections"},
                           {"ED_T7TwinkiBundles", "ED_T7AreaPerTwinkiBundle", "ED_T7TwinkiBundlesTotal", "Large Bundles"},
                           {"ED_T7TwinkiSections", "ED_T7AreaPerTwinkiSection", "ED_T7TwinkiSectionsTotal", "Large Sections"},
                           {"ED_T7CircleBundles", "ED_T7AreaPerCircleBundle", "ED_T7CircleBundlesTotal", "Circle"}});
    f.push_back(real<R>("ED_" + t + "Cost", "Cost / Square Foot :", &R::Cost, DB));
    f.push_back(real<R>("ED_" + t + "DeliveryCost", "Delivery / Square Foot :", &R::DeliveryCost, DB));
    f.push_back(flag<R>("CHB_" + t + "Delivery", "Delivery", &R::DeliveryOn));
    f.push_back(flag<R>("CHB_" + t + "Equipment", "Equipment", &R::EquipmentOn));
    f.push_back(flag<R>("CHB_" + t + "Labour", "Labour", &R::LabourOn));
    // Three exclusive choices stand for two flags in the record, which bind cannot express with
    // one accessor, so read and write are written out. Both cast to the common base class and thus
    // work for either paver record.
    EditorField granular;
    granular.control = "RG_" + t + "Granular";
    granular.caption = "Granular";
    granular.kind = FieldKind::Choice;
    granular.choices = QStringList{"Driveway", "Walkway/Patio", "None"};
    granular.read = [](const O_EDataType& r) {
        auto* pv = dynamic_cast<const O_EDataComponentPaver*>(&r);
        if (!pv)
            return QString();
        // The number is the index into the choices above. Should both flags be set in a record,
        // the driveway wins and 0 is shown.
        return QString::number(pv->DrivewayGranularOn ? 0 : pv->WalkwayGranularOn ? 1 : 2);
    };
    granular.write = [](O_EDataType& r, const QString& t) {
        if (auto* pv = dynamic_cast<O_EDataComponentPaver*>(&r)) {
            // Both flags are set on each write, so choosing one clears the other. "2", like any
            // other text, clears both.
            pv->DrivewayGranularOn = t == "0";
            pv->WalkwayGranularOn = t == "1";
        }
    };
    f.push_back(granular);
    f.push_back(real<R>("ED_" + t + "ActualArea", "Total Area :", &R::TotalArea, RES));
    f.push_back(real<R>("ED_" + t + "SubTotal", "Sub Total :", &R::MaterialTotal, RES));
    // The delivery inside the sub total.
    f.push_back(real<R>("ED_" + t + "DeliveryTotal", "Delivery (in Sub Total) :", &R::DeliveryTotal, RES));
    f.push_back(real<R>("ED_" + t + "EquipmentTotal", "Equipment :", &R::EquipmentTotal, RES));
    f.push_back(real<R>("ED_" + t + "LabourTotal", "Labour :", &R::LabourTotal, RES));
    f.push_back(real<R>("ED_" + t + "Total", "Total :", &R::Total, RES));
    f.push_back(actualTotal<R>("ED_" + t + "ActualTotal"));
    // The company comes first and the item second, the order of the key columns in a table that is
    // keyed by both.
    p.keyCombo1 = "CB_" + t + "Company";
    p.keyCombo2 = "CB_" + t + "Item";
    return p;
}

EditorPage slabPage()
{
    using R = O_EDataType8;
    EditorPage p = makePage(kSlabsCode);
    auto& f = p.fields;
    f.push_back(text<R>("CB_T8Item", "Material / Colour :", 100, &R::Item, FieldKind::Item,
                        FieldRole::Input, FieldReaction::ItemChoice));
    // The number of slabs is proposed from this measure and put into ED_T8quantity, where the user
    // can still change it.
    f.push_back(drop(real<R>("ED_T8TraceArea", "Trace Area (Square Feet) :", &R::TraceArea)));
    f.push_back(count<R>("ED_T8quantity", "Quantity :", &R::Quantity));
    f.push_back(real<R>("ED_T8AreaPer", "Area Per Slab :", &R::AreaPer, DB));
    f.push_back(real<R>("ED_T8Cost", "Cost :", &R::Cost, DB));
    f.push_back(real<R>("ED_T8DeliveryCost", "Delivery :", &R::DeliveryCost, DB));
    f.push_back(flag<R>("CHB_T8Delivery", "Delivery", &R::DeliveryOn));
    f.push_back(flag<R>("CHB_T8Equipment", "Equipment", &R::EquipmentOn));
    f.push_back(flag<R>("CHB_T8Labour", "Labour", &R::LabourOn));
    f.push_back(flag<R>("CHB_T8Granular", "Granular", &R::GranularOn));
    f.push_back(real<R>("ED_T8ActualArea", "Area :", &R::Area, RES));
    f.push_back(real<R>("ED_T8SubTotal", "Sub Total :", &R::MaterialTotal, RES));
    // The delivery inside the sub total.
    f.push_back(real<R>("ED_T8DeliveryTotal", "Delivery (in Sub Total) :", &R::DeliveryTotal, RES));
    f.push_back(real<R>("ED_T8EquipmentTotal", "Equipment :", &R::EquipmentTotal, RES));
    f.push_back(real<R>("ED_T8LAbourTotal", "Labour :", &R::LabourTotal, RES));
    f.push_back(real<R>("ED_T8Total", "Total :", &R::Total, RES));
    f.push_back(actualTotal<R>("ED_T8ActualTotal"));
    p.keyCombo1 = "CB_T8Item";
    return p;
}

EditorPage sodPage()
{
    using R = O_EDataType9;
    EditorPage p = makePage(kSodCode);
    auto& f = p.fields;
    f.push_back(text<R>("CB_T9Item", "Material :", 100, &R::Item, FieldKind::Item,
                        FieldRole::Input, FieldReaction::ItemChoice));
    // The control is named after the trace, but it is bound to Area: this record has one area
    // field, which takes a dropped or a typed measure alike.
    f.push_back(drop(real<R>("ED_T9TraceArea", "Area (Square Feet) :", &R::Area)));
    // Not the Area reaction, for the same reason as the actual area of the flagstones: a typed
    // number of rolls must not be replaced at once by the proposal.
    f.push_back(count<R>("ED_T9Rolls", "Rolls :", &R::Rolls, FieldRole::Input, FieldReaction::ItemChoice));
    f.push_back(real<R>("ED_T9Cost", "Cost :", &R::Cost, DB));
    f.push_back(real<R>("ED_T9DeliveryCost", "Delivery :", &R::DeliveryCost, DB));
    f.push_back(flag<R>("CHB_T9Delivery", "Delivery", &R::DeliveryOn));
    f.push_back(flag<R>("CHB_T9Soil", "Soil", &R::SoilOn));
    f.push_back(real<R>("ED_T9Labour", "Labour (%) :", &R::LabourPercent));
    f.push_back(real<R>("ED_T9Guarente", "Guarentee (%) :", &R::GuaranteePercent));
    f.push_back(real<R>("ED_T9SubTotal", "Sub Total :", &R::MaterialTotal, RES));
    // The delivery inside the sub total, and the soil the rolls call for
    // (priced with the miscellaneous materials).
    f.push_back(real<R>("ED_T9DeliveryTotal", "Delivery (in Sub Total) :", &R::DeliveryTotal, RES));
    f.push_back(real<R>("ED_T9SoilYards", "Soil (cubic yrd) :", &R::SoilYards, RES));
    f.push_back(real<R>("ED_T9GuarenteTotal", "Guarentee :", &R::GuaranteeTotal, RES));
    f.push_back(real<R>("ED_T9LabourTotal", "Labour :", &R::LabourTotal, RES));
    f.push_back(real<R>("ED_T9Total", "Total :", &R::Total, RES));
    f.push_back(actualTotal<R>("ED_T9ActualTotal"));
    p.notes = QStringList{"Note : Seed calculated on Area", "Sod Calculated on Rolls"};
    p.keyCombo1 = "CB_T9Item";
    return p;
}

EditorPage precastPage()
{
    using R = O_EDataType13;
    EditorPage p = makePage(kPrecastCode);
    auto& f = p.fields;
    f.push_back(text<R>("CB_T13Company", "Company :", 100, &R::Company,
                        FieldKind::Company, FieldRole::Input, FieldReaction::CompanyChoice));
    f.push_back(text<R>("CB_T13Item", "Item :", 100, &R::Item, FieldKind::Item,
                        FieldRole::Input, FieldReaction::ItemChoice));
    // A length is kept in TraceArea here, not an area. Together with the height it gives the
    // proposed face area.
    f.push_back(drop(real<R>("ED_T13TraceArea", "Linear Measure (Feet) :", &R::TraceArea)));
    // The second measure of the proposal, so it has the Area reaction although nothing is dropped
    // on it.
    f.push_back(real<R>("ED_T13Height", "Height :", &R::Height, FieldRole::Input, FieldReaction::Area));
    // Receives the proposal and may be typed over; its own change therefore does not ask for a new
    // one.
    f.push_back(real<R>("ED_T13Area", "Square face foot  :", &R::Area, FieldRole::Input, FieldReaction::ItemChoice));
    // Six pieces in the order of the record's arrays. The spelling of the control names varies
    // between the entries, so copy a name from here and do not build it from a pattern.
    pieceFields<R>(f, {{"ED_T13StraightBundles", "ED_T13AreaPerStraightBundle", "ED_T13StraightBundlesTotal", "Straight Bundles"},
                       {"ED_T13Straightdbl", "ED_T13AreaPerStraightdbl", "ED_T13StraightdblTotal", "Straight dbl Piece"},
                       {"ED_T13taperbundles", "ED_T13areapertaperbundle", "ED_T13taperbundlesTotal", "Taper Bundles"},
                       {"ED_T13Taperdbl", "ED_T13AreaPerTaperdbl", "ED_T13TaperdblTotal", "Taper dbl Piece"},
                       {"ED_T13cornersingle", "ED_T13areapercornersingle", "ED_T13cornersingleTotal", "Corner dbl Piece"},
                       {"ED_T13Caps4dbl", "ED_T13AreaPerCaps4dbl", "ED_T13Caps4dblTotal", "Caps 4' dbl Piece"}});
    f.push_back(real<R>("ED_T13Cost", "Cost / Square Face Foot :", &R::Cost, DB));
    f.push_back(real<R>("ED_T13DeliveryCost", "Delivery / Square Face Foot :", &R::DeliveryCost, DB));
    f.push_back(flag<R>("CHB_T13Equipment", "Equipment", &R::EquipmentOn));
    f.push_back(flag<R>("CHB_T13Labour", "Labour", &R::LabourOn));
    f.push_back(flag<R>("CHB_T13Granular", "Granular", &R::GranularOn));
    f.push_back(flag<R>("CHB_T13Delivery", "Delivery", &R::DeliveryOn));
    f.push_back(real<R>("ED_T13ActualArea", "Total Area :", &R::TotalArea, RES));
    f.push_back(real<R>("ED_T13SubTotal", "Sub Total :", &R::MaterialTotal, RES));
    // The delivery inside the sub total.
    f.push_back(real<R>("ED_T13DeliveryTotal", "Delivery (in Sub Total) :", &R::DeliveryTotal, RES));
    f.push_back(real<R>("ED_T13EquipmentTotal", "Equipment :", &R::EquipmentTotal, RES));
    f.push_back(real<R>("ED_T13LabourTotal", "Labour :", &R::LabourTotal, RES));
    f.push_back(real<R>("ED_T13Total", "Total :", &R::Total, RES));
    f.push_back(actualTotal<R>("ED_T13ActualTotal"));
    p.keyCombo1 = "CB_T13Company";
    p.keyCombo2 = "CB_T13Item";
    return p;
}

// Pairs each record class with its category code. EditorPageOf searches by code, so the order is
// free, but a category without a line here has no page and gets nullptr.
std::vector<EditorPage> buildPages()
{
    std::vector<EditorPage> pages;
    pages.push_back(summaryPage());
    pages.push_back(plantPage<O_EDataType1>(kGroundCoversCode));
    pages.push_back(plantPage<O_EDataType2>(kShrubsCode));
    pages.push_back(plantPage<O_EDataType3>(kTreesCode));
    pages.push_back(flagstonePage());
    pages.push_back(stockPage());
    pages.push_back(componentPaverPage<O_EDataType6>(kDualPaversCode));
    pages.push_back(componentPaverPage<O_EDataType7>(kMultiPaversCode));
    pages.push_back(slabPage());
    pages.push_back(sodPage());
    pages.push_back(generalPage());
    pages.push_back(sitePreparationPage());
    pages.push_back(plantPage<O_EDataType12>(kPerennialsCode));
    pages.push_back(precastPage());
    return pages;
}

// Adds no currency sign, so the callers also use it for yards and tons and write the "$"
// themselves where it belongs.
QString money(long double v) { return FormatReal(v); }

// A control that is not in the map gives empty text, so a page may pass only the texts it has.
QString textOf(const FieldTexts& texts, const QString& control)
{
    const auto it = texts.find(control);
    return it == texts.end() ? QString() : it->second;
}

} // namespace

// Compares names exactly, including case, which matters for odd spellings such as
// "ED_T4LAbourTotal". The pointer leads into the page's own list and lives as long as that list is
// unchanged.
const EditorField* EditorPage::find(const QString& control) const
{
    for (const auto& f : fields)
        if (f.control == control)
            return &f;
    return nullptr;
}

// The list is a constant static, built at the first call and kept until the program ends, so the
// pointers and fields handed out stay valid. A code without a page, such as 1, gives nullptr,
// which callers must expect.
const EditorPage* EditorPageOf(int code)
{
    static const std::vector<EditorPage> pages = buildPages();
    for (const auto& p : pages)
        if (p.code == code)
            return &p;
    return nullptr;
}

// Category codes start at 2 and page names at 1: code 2 is page "1", code 14 is page "13". The
// summary's code 0 would give "-1", which is why makePage names that page itself.
QString PageNameOf(int code) { return QString::number(code - 1); }

QStringList ChooserNames()
{
    QStringList names;
    // Stops at the first entry without a category, so the list positions must run from 1 without a
    // gap; if 5 were missing, the chooser would end after four names. The category is known to
    // exist inside the loop, since ChooserCode has just found it.
    for (int entry = 0; ChooserCode(entry) != 0; ++entry)
        names << QString::fromLatin1(FindCategory(ChooserCode(entry))->name);
    return names;
}

int ChooserCode(int entry)
{
    // The entry stands for the category whose list position is entry + 1.
    for (int code = kGroundCoversCode; code <= kPrecastCode; ++code) {
        // Should two categories have the same list position, the lower code is returned and the
        // other cannot be chosen.
        const CategoryInfo* info = FindCategory(code);
        if (info && info->listPosition == entry + 1)
            return code;
    }
    return 0;
}

// Reads the constants in force at the time of the call and keeps nothing, so it has to be called
// again after they change. The keys are control names, with the number of the choice added for the
// granular choices.
std::map<QString, QString> ConstantCaptions()
{
    const EstimateConstants& c = EstimateConstants::current();
    std::map<QString, QString> m;
    // The arguments are the last quantity of the first two steps and the first of the third: 25,
    // 99, 100 give "1 - 25", "26 - 99" and "100 Plus". The third is not derived from the second,
    // so it must be kept one above it.
    const auto breaks = [&m](const QString& t, int a, int b, int cpos) {
        m["LAB_" + t + "QuantityA"] = QString::number(1) + " - " + QString::number(a);
        m["LAB_" + t + "QuantityB"] = QString::number(a + 1) + " - " + QString::number(b);
        m["LAB_" + t + "QuantityC"] = QString::number(cpos) + " Plus";
    };
    // These limits are plain numbers, not values from the constants; changing them here alters the
    // captions and no price.
    breaks("T1", 25, 99, 100);
    breaks("T2", 9, 29, 30);
    breaks("T3", 9, 29, 30);
    const auto plant = [&m](const QString& t, const PlantConstants& pc) {
        m["CHB_" + t + "Delivery"] = "Delivery ($" + money(pc.DeliveryPerUnit) + " / Qty)";
        m["CHB_" + t + "Soil"] = "Soil (" + money(pc.SoilPerUnit) + " cubic yrd / Qty)";
        m["CHB_" + t + "Mulch"] = "Mulch (" + money(pc.MulchPerUnit) + " cubic yrd / Qty)";
    };
    plant("T1", c.T1);
    plant("T2", c.T2);
    plant("T3", c.T3);
    plant("T5", c.T5);
    plant("T12", c.T12);
    m["CHB_T4Delivery"] = "Delivery";
    m["CHB_T4Concrete"] = "Concrete ($" + money(c.T4.ConcretePerSqFt) + " / Square Foot)";
    m["CHB_T4Granular"] = "Granular (" + money(c.T4.GranularPerSqFt) + " tons / Square Foot)";
    m["CHB_T4Equipment"] = "Equipment ($" + money(c.T4.EquipmentPerSqFt) + " / Square Foot)";
    m["CHB_T4Labour"] = "Labour ($" + money(c.T4.LabourPerSqFt) + " / Square Foot)";
    // The four prices are fixed in the record class, unlike the figures above, so new constants do
    // not change these labels.
    m["LAB_T4Portland"] = "$" + money(O_EDataType4::kPortlandPrice);
    m["LAB_T4Sealbond"] = "$" + money(O_EDataType4::kSealbondPrice);
    m["LAB_T4Bricksand"] = "$" + money(O_EDataType4::kBrickSandPrice);
    m["LAB_T4LatexSealer"] = "$" + money(O_EDataType4::kLatexSealerPrice);
    // The endings _0 and _1 are the numbers the granular field reads and writes for driveway and
    // walkway. Choice 2, none, has no figure to quote and gets no entry.
    const auto paver = [&m](const QString& t, const PaverConstants& pc) {
        m["CHB_" + t + "Equipment"] = "Equipment ($" + money(pc.EquipmentPerSqFt) + " / Square Foot)";
        m["CHB_" + t + "Labour"] = "Labour ($" + money(pc.LabourPerSqFt) + " / Square Foot)";
        m["RG_" + t + "Granular_0"] = "Driveway (" + money(pc.DrivewayGranularPerSqFt) + " tons / Square Foot)";
        m["RG_" + t + "Granular_1"] = "Walkway / Patio (" + money(pc.WalkwayGranularPerSqFt) + " tons / Square Foot)";
    };
    paver("T6", c.T6);
    paver("T7", c.T7);
    m["CHB_T8Equipment"] = "Equipment ($" + money(c.T8.EquipmentPerSqFt) + " / Square Foot)";
    m["CHB_T8Labour"] = "Labour ($" + money(c.T8.LabourPerSqFt) + " / Square Foot)";
    m["CHB_T8Granular"] = "Granular (" + money(c.T8.GranularPerSqFt) + " tons / Square Foot)";
    m["CHB_T9Soil"] = "Soil (" + money(c.T9.SoilPerRoll) + " cubic yrd / Roll)";
    m["CHB_T13Equipment"] = "Equipment ($" + money(c.T13.EquipmentPerSqFt) + " / Square Foot)";
    m["CHB_T13Labour"] = "Labour ($" + money(c.T13.LabourPerSqFt) + " / Square Foot)";
    m["CHB_T13Granular"] = "Granular (" + money(c.T13.GranularPerSqFt) + " tons / Square Face Foot)";
    m["LAB_TSummarySoilCost"] = "$ " + money(c.SoilCostPerYard);
    m["LAB_TSummaryMulchCost"] = "$ " + money(c.MulchCostPerYard);
    m["LAB_TSummaryGranularCost"] = "$ " + money(c.GranularCostPerTon);
    return m;
}

// Works on the texts now in the edits and returns new texts by control name; it changes neither
// the record nor the input. The record is needed for the dual pavers and the slabs, whose
// proposals are methods of the record; the other cases use static functions or typed figures
// alone. An empty result means that nothing is proposed.
FieldTexts ProposeQuantities(int code, const O_EDataType& record, const FieldTexts& texts)
{
    FieldTexts out;
    switch (code) {
    case kSummaryCode: {
        const long double tons = ParseReal(textOf(texts, "ED_TSummaryGranularTonsPerYard"));
        for (int m = 0; m < kLooseMaterials; ++m) {
            const QString name = "ED_TSummary" + LooseControlName(LooseMaterial(m));
            // The test below is written as a negation so that a value that is not a number would
            // be skipped too, along with zero and negative areas.
            const long double area = ParseReal(textOf(texts, name + "Area"));
            // No area, no proposal: a typed amount stays.
            if (!(area > 0))
                continue;
            const LooseSpread spread{ParseReal(textOf(texts, name + "Depth")), ParseReal(textOf(texts, name + "Waste"))};
            // The amount goes into the additional quantity; the area, depth and waste it came from
            // are left as typed.
            out[name + "Additional"] = FormatReal(LooseAmount(LooseMaterial(m), area, spread, tons));
        }
        break;
    }
    case kFlagstonesCode:
        // Unlike the loose materials, there is no test for an empty measure here: an entry is
        // always returned, and a caller that applies it replaces what the edit held.
        out["ED_T4Actual"] = FormatReal(O_EDataType4::ProposedArea(ParseReal(textOf(texts, "ED_T4Area"))));
        break;
    case kDualPaversCode:
        // If the record is not of the class that goes with the code, no proposal is made.
        if (auto* r = dynamic_cast<const O_EDataType6*>(&record)) {
            const auto p = r->ProposedCounts(ParseReal(textOf(texts, "ED_T6TraceArea")));
            out["ED_T6Bundles"] = QString::number(p.bundles);
            out["ED_T6Sections"] = QString::number(p.sections);
        }
        break;
    case kSlabsCode:
        if (auto* r = dynamic_cast<const O_EDataType8*>(&record))
            out["ED_T8quantity"] = QString::number(r->ProposedPieces(ParseReal(textOf(texts, "ED_T8TraceArea"))));
        break;
    case kSodCode:
        out["ED_T9Rolls"] = QString::number(O_EDataType9::ProposedRolls(ParseReal(textOf(texts, "ED_T9TraceArea"))));
        break;
    case kPrecastCode:
        out["ED_T13Area"] = FormatReal(O_EDataType13::ProposedArea(ParseReal(textOf(texts, "ED_T13TraceArea")),
                                                                   ParseReal(textOf(texts, "ED_T13Height"))));
        break;
    // Plants, stock lines, general items and site preparation have no measure to start from. The
    // multi-piece pavers do have a trace area, but their counts are left to the user.
    default:
        break;
    }
    return out;
}

// The words are parts of control names as well as captions, so translating or rewording one would
// break the lookup by name. The final return serves a value outside the enumeration.
QString LooseControlName(LooseMaterial material)
{
    switch (material) {
    case LooseMaterial::Soil:
        return QStringLiteral("Soil");
    case LooseMaterial::Mulch:
        return QStringLiteral("Mulch");
    case LooseMaterial::Granular:
        return QStringLiteral("Granular");
    }
    return {};
}

// Empty text means the entry is accepted. For a whole-number field "2.5" and "3000000000" are
// refused, the second for exceeding the int32 range, while "3.0" passes. Text that is no number at
// all passes too and is left to ParseCount. The fraction and range tests mirror those in
// ParseCount and must change together with them.
QString FieldEntryProblem(const EditorField& field, const QString& text)
{
    if (field.kind != FieldKind::Integer)
        return {};
    const std::optional<long double> v = TryParseReal(text.trimmed());
    if (v && (*v != std::floor(*v) || *v < INT32_MIN || *v > INT32_MAX))
        return QStringLiteral("Enter a whole number");
    return {};
}
