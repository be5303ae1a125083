#pragma once
// The small clip-art library a new installation starts with: plan symbols a
// designer uses every day (trees and shrubs seen from above in a few sizes,
// a bench, a planter, paving), drawn by the program and stored as an
// ordinary set, so the browser has something to offer at once.

#include "clipart/ClipArtSetWriter.h"

#include <QString>
#include <vector>

inline const QString StarterSetName = QStringLiteral("Garden Symbols");

// The starter set's categories with their pictures drawn.
std::vector<ClipArtSetCategory> StarterClipArtCategories();

// On the first start of a new data home (neither its draw setup file nor its
// "Clips/" directory exists yet) writes the starter set into "Clips/". Call
// it before the data home is set up. Empty when done or not needed, else the
// program's message.
QString EnsureStarterClipArt(const QString& programDir);
