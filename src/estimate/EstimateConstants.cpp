/*
 * One table of 90 entries drives everything here that walks the constants: rounding the built-in
 * values, writing and reading the block, comparing two sets and finding a value by its window
 * control. Its order is the file format, so moving, adding or dropping an entry changes what
 * existing files mean. LoadConstantsFile and SaveConstantsFile wrap the stream methods with file
 * handling and turn stream errors into result messages. The set in force is one shared object
 * behind current(), which ScopedEstimateConstants swaps out and back.
 */
#include "estimate/EstimateConstants.h"

#include "platform/Real6.h"
#include "platform/SaveFile.h"
#include "platform/ShownText.h"
#include "platform/Stream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

// The field argument is used twice: as text for the entry's name, so T1.SoilPerUnit becomes
// "T1.SoilPerUnit", and as the member path in the accessor. The lambda captures nothing, which
// lets it convert to the plain function pointer that ConstantField holds. The null flag pointer is
// what marks the entry as a number.
#define HP_REAL(field, control)                                                          \
    ConstantField{#field, control, [](EstimateConstants& c) -> long double& { return c.field; }, \
                  nullptr}
// The counterpart for flags leaves the real pointer null, so code walking the table has to ask
// isFlag() before it calls either accessor.
#define HP_FLAG(field, control)                                                          \
    ConstantField{#field, control, nullptr, [](EstimateConstants& c) -> bool& { return c.field; }}

// File order; a value's offset is the sum of the sizes before it.
const std::array<ConstantField, EstimateConstants::kValueCount> kFields{{
    HP_REAL(MarkupDefault, "ED_MarkUpDefault"),
    HP_REAL(GstDefault, "ED_GSTDefault"),
    HP_REAL(SalesTaxDefault, "ED_SalesTaxDefault"),
    HP_REAL(SoilCostPerYard, "ED_TSummarySoilCost"),
    HP_REAL(MulchCostPerYard, "ED_TSummaryMulchCost"),
    HP_REAL(GranularCostPerTon, "ED_TSummaryGranularCost"),

    HP_REAL(T1.SoilPerUnit, "ED_T1SoilRequired"),
    HP_REAL(T1.MulchPerUnit, "ED_T1MulchRequired"),
    HP_REAL(T1.DeliveryPerUnit, "ED_T1DeliveryPrice"),
    HP_REAL(T1.LabourPercent, "ED_T1LabourDefault"),
    HP_REAL(T1.GuaranteePercent, "ED_T1GuarenteDefault"),
    HP_FLAG(T1.SoilOn, "CHB_T1SoilDefault"),
    HP_FLAG(T1.MulchOn, "CHB_T1MulchDefault"),
    HP_FLAG(T1.DeliveryOn, "CHB_T1DeliveryDefault"),

    HP_REAL(T2.SoilPerUnit, "ED_T2SoilRequired"),
    HP_REAL(T2.MulchPerUnit, "ED_T2MulchRequired"),
    HP_REAL(T2.DeliveryPerUnit, "ED_T2DeliveryPrice"),
    HP_REAL(T2.LabourPercent, "ED_T2LabourDefault"),
    HP_REAL(T2.GuaranteePercent, "ED_T2GarenteDefault"),
    HP_FLAG(T2.SoilOn, "CHB_T2SoilDefault"),
    HP_FLAG(T2.MulchOn, "CHB_T2MulchDefault"),
    HP_FLAG(T2.DeliveryOn, "CHB_T2DeliveryDefault"),

    HP_REAL(T3.SoilPerUnit, "ED_T3SoilRequired"),
    HP_REAL(T3.MulchPerUnit, "ED_T3MulchRequired"),
    HP_REAL(T3.DeliveryPerUnit, "ED_T3DeliveryPrice"),
    HP_REAL(T3.LabourPercent, "ED_T3LabourDefault"),
    HP_REAL(T3.GuaranteePercent, "ED_T3GarenteDefault"),
    HP_FLAG(T3.SoilOn, "CHB_T3SoilDefault"),
    HP_FLAG(T3.MulchOn, "CHB_T3MulchDefault"),
    HP_FLAG(T3.DeliveryOn, "CHB_T3DeliveryDefault"),

    HP_REAL(T4.ConcretePerSqFt, "ED_T4ConcretePrice"),
    HP_REAL(T4.GranularPerSqFt, "ED_T4GranularRequired"),
    HP_REAL(T4.LabourPerSqFt, "ED_T4Labour"),
    HP_REAL(T4.EquipmentPerSqFt, "ED_T4Equipment"),
    HP_FLAG(T4.DeliveryOn, "CHB_T4DeliveryDefault"),
    HP_FLAG(T4.ConcreteOn, "CHB_T4ConcreteDefault"),
    HP_FLAG(T4.GranularOn, "CHB_T4GranularDefault"),
    HP_FLAG(T4.LabourOn, "CHB_T4LabourDefault"),
    HP_FLAG(T4.EquipmentOn, "CHB_T4EquipmentDefault"),

    HP_REAL(T5.SoilPerUnit, "ED_T5SoilRequired"),
    HP_REAL(T5.MulchPerUnit, "ED_T5MulchRequired"),
    HP_REAL(T5.DeliveryPerUnit, "ED_T5DeliveryPrice"),
    HP_REAL(T5.LabourPercent, "ED_T5LabourDefault"),
    HP_REAL(T5.GuaranteePercent, "ED_T5GuarenteDefault"),
    HP_FLAG(T5.SoilOn, "CHB_T5SoilDefault"),
    HP_FLAG(T5.MulchOn, "CHB_T5MulchDefault"),
    HP_FLAG(T5.DeliveryOn, "CHB_T5DeliveryDefault"),

    HP_FLAG(T6.DeliveryOn, "CHB_T6DeliveryDefault"),
    HP_FLAG(T6.EquipmentOn, "CHB_T6EquipmentDefault"),
    HP_FLAG(T6.LabourOn, "CHB_T6LabourDefault"),
    HP_REAL(T6.EquipmentPerSqFt, "ED_T6CostOfEquipment"),
    HP_REAL(T6.LabourPerSqFt, "ED_T6CostOfLabour"),
    HP_REAL(T6.DrivewayGranularPerSqFt, "ED_T6DrivewayGranularRequired"),
    HP_REAL(T6.WalkwayGranularPerSqFt, "ED_T6WalkwayPatioGranularRequired"),

    HP_FLAG(T7.DeliveryOn, "CHB_T7DeliveryDefault"),
    HP_FLAG(T7.EquipmentOn, "CHB_T7EquipmentDefault"),
    HP_FLAG(T7.LabourOn, "CHB_T7LabourDefault"),
    HP_REAL(T7.EquipmentPerSqFt, "ED_T7CostOfEquipment"),
    HP_REAL(T7.LabourPerSqFt, "ED_T7CostOfLabour"),
    HP_REAL(T7.DrivewayGranularPerSqFt, "ED_T7DrivewayGranularRequired"),
    HP_REAL(T7.WalkwayGranularPerSqFt, "ED_T7WalkwayPatioGranularRequired"),

    HP_FLAG(T8.DeliveryOn, "CHB_T8DeliveryDefault"),
    HP_FLAG(T8.EquipmentOn, "CHB_T8EquipmentDefault"),
    HP_FLAG(T8.LabourOn, "CHB_T8LabourDefault"),
    HP_FLAG(T8.GranularOn, "CHB_T8GranularDefault"),
    HP_REAL(T8.GranularPerSqFt, "ED_T8GranularRequired"),
    HP_REAL(T8.LabourPerSqFt, "ED_T8LabourRequired"),
    HP_REAL(T8.EquipmentPerSqFt, "ED_T8EquipmentRequired"),

    HP_FLAG(T9.DeliveryOn, "CHB_T9DeliveryDefault"),
    HP_FLAG(T9.SoilOn, "CHB_T9SoilDefault"),
    HP_REAL(T9.LabourPercent, "ED_T9LabourDefault"),
    HP_REAL(T9.GuaranteePercent, "ED_T9Guarentedefault"),
    HP_REAL(T9.SoilPerRoll, "ED_T9SoilRequired"),

    HP_REAL(T10.LabourPercent, "ED_T10LabourDefault"),
    HP_FLAG(T10.DeliveryPerItemOn, "CHB_T10PerItemDefault"),

    HP_REAL(T12.SoilPerUnit, "ED_T12SoilRequired"),
    HP_REAL(T12.MulchPerUnit, "ED_T12MulchREquired"),
    HP_REAL(T12.DeliveryPerUnit, "ED_T12DeliveryPrice"),
    HP_REAL(T12.LabourPercent, "ED_T12LabourDefault"),
    HP_REAL(T12.GuaranteePercent, "ED_T12GuarenteDefault"),
    HP_FLAG(T12.SoilOn, "CHB_T12SoilDefault"),
    HP_FLAG(T12.MulchOn, "CHB_T12MulchDefault"),
    HP_FLAG(T12.DeliveryOn, "CHB_T12DeliveryDefault"),

    HP_FLAG(T13.GranularOn, "CHB_T13GranularDefault"),
    HP_FLAG(T13.EquipmentOn, "CHB_T13EquipmentDefault"),
    HP_FLAG(T13.DeliveryOn, "CHB_T13DeliveryDefault"),
    HP_FLAG(T13.LabourOn, "CHB_T13LabourDefault"),
    HP_REAL(T13.EquipmentPerSqFt, "ED_T13CostOfEquipment"),
    HP_REAL(T13.LabourPerSqFt, "ED_T13CostOfLabour"),
    HP_REAL(T13.GranularPerSqFt, "ED_T13GranularRequired"),
}};

#undef HP_REAL
#undef HP_FLAG

} // namespace

const std::array<ConstantField, EstimateConstants::kValueCount>& ConstantFields() { return kFields; }

// The comparison is exact and case-sensitive, so a control must be spelled as in the table,
// irregular spellings such as "ED_T12MulchREquired" included. The pointer refers to the static
// table and stays valid for the whole run.
const ConstantField* FindConstantField(const QString& control)
{
    for (const auto& f : kFields)
        if (control == QLatin1String(f.control))
            return &f;
    return nullptr;
}

EstimateConstants::EstimateConstants()
{
    // The member initializers have already run at this point. Values such as 0.04 have no exact
    // binary form, so the long double differs from what six bytes can hold. Without this rounding,
    // a default set that was saved and loaded again would not equal a fresh one, because
    // operator== allows no tolerance.
    for (const auto& f : kFields)
        if (!f.isFlag())
            f.real(*this) = real6::round(f.real(*this));
}

EstimateConstants& EstimateConstants::current()
{
    // Built on the first call and shared by all later ones, so a reference obtained earlier sees
    // every later change of the set.
    static EstimateConstants constants;
    return constants;
}

// The exchange stores the new set and hands back the old one in a single step. Nested scopes must
// end in reverse order of their creation, since each one puts back exactly what it found.
ScopedEstimateConstants::ScopedEstimateConstants(const EstimateConstants& values)
    : previous_(std::exchange(EstimateConstants::current(), values))
{
}

// Changes made to the current set during the scope are overwritten here as well.
ScopedEstimateConstants::~ScopedEstimateConstants() { EstimateConstants::current() = previous_; }

void EstimateConstants::SaveToStream(Stream& s) const
{
    EstimateConstants self = *this;  // the accessors hand out writable references
    // No names or markers are written, so position alone identifies a value. The six leading reals
    // fill bytes 0 to 35, T1.SoilPerUnit therefore starts at 36, and after the five reals of T1
    // its first flag, T1.SoilOn, sits at 36 + 5 * 6 = 66.
    for (const auto& f : kFields) {
        if (f.isFlag())
            s.writeFlag(f.flag(self));
        else
            s.writeReal6(f.real(self));
    }
}

void EstimateConstants::LoadFromStream(Stream& s)
{
    // Checked before anything is read, so a short stream is refused without consuming part of it.
    if (s.remaining() < kFileSize)
        throw StreamError("the estimate constants block is incomplete");
    // Values are collected in a separate object and copied over at the end; an exception in the
    // middle of the loop then leaves this object as it was.
    EstimateConstants read;
    for (const auto& f : kFields) {
        // Only a byte of exactly 1 counts as on. Any other value, 2 or 255 included, loads as off
        // and raises no error.
        if (f.isFlag())
            f.flag(read) = s.readU8() == 1;
        else
            f.real(read) = s.readReal6();
    }
    *this = read;
}

bool EstimateConstants::operator==(const EstimateConstants& other) const
{
    // The accessors need writable objects, hence the two copies. Numbers are compared bit for bit
    // in effect: a value that was not rounded to six-byte precision differs from its saved and
    // reloaded self.
    EstimateConstants a = *this;
    EstimateConstants b = other;
    for (const auto& f : kFields) {
        if (f.isFlag() ? f.flag(a) != f.flag(b) : f.real(a) != f.real(b))
            return false;
    }
    return true;
}

QString ConstantsFilePath(const QString& estimateConfigDir)
{
    // Without a directory the result is the bare file name, which the system resolves against the
    // working directory.
    if (estimateConfigDir.isEmpty())
        return QString::fromLatin1(kConstantsFileName);
    return QDir(estimateConfigDir).filePath(QString::fromLatin1(kConstantsFileName));
}

ConstantsFileResult LoadConstantsFile(const QString& path, EstimateConstants& into)
{
    QFile file(path);
    if (!file.exists())
        return {false, QString("The estimate constants file \"%1\" does not exist.").arg(ShownPath(path))};
    if (!file.open(QIODevice::ReadOnly))
        return {false, QString("Cannot open the estimate constants file \"%1\": %2.")
                           .arg(ShownPath(path), file.errorString())};
    // Testing the size first gives a message with figures, such as 300 of 355 bytes, in place of
    // the general stream error. A longer file passes.
    if (file.size() < EstimateConstants::kFileSize)
        return {false, QString("The estimate constants file \"%1\" is damaged: it holds %2 of %3 bytes.")
                           .arg(ShownPath(path))
                           .arg(file.size())
                           .arg(EstimateConstants::kFileSize)};
    // LoadFromStream replaces its object only after a full read, so a read error caught here
    // leaves the caller's constants untouched.
    try {
        DeviceStream s(file);
        into.LoadFromStream(s);
    } catch (const StreamError& e) {
        return {false, QString("Cannot read the estimate constants file \"%1\": %2.")
                           .arg(ShownPath(path), QString::fromStdString(e.what()))};
    }
    return {true, {}};
}

ConstantsFileResult SaveConstantsFile(const QString& path, const EstimateConstants& values)
{
    const auto failed = [&path](const QString& why) {
        return ConstantsFileResult{
            false, QString("Cannot write the estimate constants file \"%1\": %2.").arg(ShownPath(path), why)};
    };

    // A longer file keeps what it holds past the block; open it before the
    // new file is written so nothing is lost when it cannot be read.
    QFile old(path);
    // Strictly longer: a file of exactly 355 bytes has no tail, and a shorter one is simply
    // replaced by a full block.
    const bool keepTail = old.exists() && old.size() > EstimateConstants::kFileSize;
    // The seek places the old file just past the block, so the copy loop below starts with the
    // first byte of the tail.
    if (keepTail && (!old.open(QIODevice::ReadOnly) || !old.seek(EstimateConstants::kFileSize)))
        return failed(old.errorString());

    // The callback reports through its return value: an empty string for success, otherwise the
    // reason. Stream errors are caught inside it and become that text.
    const SaveResult saved = SaveFileWith(path, [&](QIODevice& device) {
        try {
            DeviceStream s(device);
            values.SaveToStream(s);
            if (keepTail) {
                char buf[64 * 1024];
                for (;;) {
                    // A read gives 0 at the end of the file and a negative number on an error. The
                    // two must stay apart, or a failed read would pass for the end and cut the
                    // tail short.
                    const qint64 n = old.read(buf, sizeof buf);
                    if (n < 0)
                        throw StreamError(old.errorString().toStdString());
                    if (n == 0)
                        break;
                    s.writeBytes(buf, n);
                }
            }
        } catch (const StreamError& e) {
            return QString::fromStdString(e.what());
        }
        return QString();
    });
    if (!saved)
        return {false, saved.message};
    return {true, {}};
}

ConstantsFileResult EnsureDefaultConstantsFile(const QString& path)
{
    // Existence is the only test. The content is not looked at, so a damaged file also counts as
    // present and shows up when it is loaded.
    if (QFileInfo::exists(path))
        return {true, {}};
    const QString dir = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the directory is already there, and it creates missing parent
    // directories.
    if (!QDir().mkpath(dir))
        return {false, QString("Cannot create the directory \"%1\" for the estimate constants.").arg(dir)};
    return SaveConstantsFile(path, EstimateConstants());
}
