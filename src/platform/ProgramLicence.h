#pragma once
// The program's licence as both programs name it after their version line
// (--version) and the version box shows it.

inline constexpr const char* kProgramLicenceName = "GPL-3.0-or-later";

// The lines after "<program> <version>" in --version.
inline constexpr const char* kProgramLicenceNotice =
    "Copyright (C) 2026 Hortiplan Developers\n"
    "Licence GPL-3.0-or-later: GNU General Public License, version 3 or later\n"
    "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";
