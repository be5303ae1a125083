#pragma once
// Number and unit texts shown by the trace, the estimate and the option
// panels. Lengths are held in centimetres (metric) or inches (imperial).

#include <QString>

#include <optional>

// At least 5 characters, exactly 2 decimals, leading blanks ("  1.50").
// The exact value is rounded, an exact half away from zero (0.125 -> "0.13").
// "0.00" for a value that cannot be formatted (infinite or not a number).
QString FormatReal(long double value);
// Same rule with any width and number of decimals.
QString FormatRealFixed(long double value, int width, int decimals);

// The text as a decimal number, rounded to 6-byte precision; 0 when it is
// not a number.
long double ParseReal(const QString& text);
// The same reading, for callers that must tell a 0 from a text that is not
// a number (or not a finite one): none then.
std::optional<long double> TryParseReal(const QString& text);
// The text as a decimal integer; 0 for empty or invalid text.
int ParseInteger(const QString& text);
// The decimal text of the value; empty text for 0.
QString FormatInteger(int value);

struct DisplayUnit {
    QString unit;       // "(m)", "(cm)", "(feet)", "(inches)" or empty
    long double value;  // the value converted to that unit
};

// value in cm / cm² (units 0) or inches / square inches (units 1).
DisplayUnit ChooseDisplayUnit(long double value, int units, bool area);
// The inverse of ChooseDisplayUnit.
long double BackToBaseUnit(long double value, const QString& unit, int units, bool area);

// The first n characters; a text of at most n characters is padded with
// blanks to n + 1.
QString FixedWidthText(const QString& text, int n);
