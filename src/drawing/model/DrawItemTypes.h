#pragma once
// The type table: the class names that object records may carry and the
// object each one creates. A name outside the table cannot be read, and the
// rest of the stream cannot be interpreted after it.

#include <QString>
#include <QStringList>
#include <memory>

class OL_DrawItem;

class DrawItemFactory {
public:
    virtual ~DrawItemFactory() = default;
    // A new, empty object of the class, or none for a name outside the table.
    virtual std::unique_ptr<OL_DrawItem> Create(const QString& className) const = 0;
};

// The program's table: every drawing object class there is.
const DrawItemFactory& StandardDrawItems();
// The class names of the standard table.
QStringList StandardDrawItemNames();
