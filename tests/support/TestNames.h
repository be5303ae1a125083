#pragma once
// Readable, stable names for parameterised cases: CTest lists them, so they must
// not depend on addresses or raw bytes of the parameter.

#include <QString>

#include <string>

// Letters and digits kept, everything else folded to '_'; never empty. The case's
// index keeps names unique when two texts fold alike.
inline std::string caseName(const QString& text, size_t index)
{
    std::string n;
    for (QChar c : text)
        n += (c.unicode() < 128 && c.isLetterOrNumber()) ? char(c.unicode()) : '_';
    return (n.empty() ? std::string("empty") : n) + "_" + std::to_string(index);
}
