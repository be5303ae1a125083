#pragma once
// Every estimate record class, and the record of a category code.

#include "estimate/EDataLines.h"
#include "estimate/EDataPavers.h"
#include "estimate/EDataPlants.h"
#include "estimate/EDataSod.h"
#include "estimate/EDataStone.h"
#include "estimate/EDataSummary.h"
#include "estimate/EDataType.h"

#include <memory>

// A new record of the category of `code` (by the category table), with the
// defaults of the constants in force; nullptr for a code that names no category record (0 is the
// summary, which an estimate owns apart; 1 and above 14 are not in use).
std::unique_ptr<O_EDataType> CreateCategoryRecord(int code);
