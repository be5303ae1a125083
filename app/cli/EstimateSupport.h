#pragma once
// The estimate as the command-line tool sees it: the data home's settings
// and estimate constants, read without writing anything, and the project's
// estimate priced from the data home's database opened read-only.

#include <QString>

class OL_VEKFile;
class O_EstimateData;
class RtfBuilder;

namespace cli {

class JsonWriter;

// The estimate database directory of the data home's settings (their
// defaults when the settings file is missing or damaged). Also puts the
// data home's estimate constants in force (the built-in ones when the file
// is missing). Nothing is written.
QString PrepareEstimateSettings();

// Loads the project's estimate into doc, then sort, price refresh and
// recalculation, as "Output Estimate" does; the report goes into view when
// one is given. False with *error set when the estimate is damaged.
bool PriceEstimate(const OL_VEKFile& project, const QString& heading, O_EstimateData& doc, RtfBuilder* view,
                   QString* error);

// The "estimate" object of info.
void WriteEstimateJson(JsonWriter& j, const OL_VEKFile& project);

} // namespace cli
