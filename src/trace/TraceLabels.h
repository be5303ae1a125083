#pragma once
// Labels of the trace calculations: A to Z, then AA, AB, ... ZZ, then AAA.
// The stored label field holds 3 characters.

#include <QString>

// The label after `label`. After no label (or a text that is not one to
// three capital letters) comes "A"; after "Z" comes "AA", after "AZ" "BA",
// after "ZZ" "AAA"; after "ZZZ" the labels start again at "A".
QString NextLabel(const QString& label);

// The label before `label`, the reverse of NextLabel: before "AA" comes
// "Z", before "BA" "AZ", before "AAA" "ZZ". Before "A" stays "A"; a text
// that is not a label is returned unchanged.
QString PreviousLabel(const QString& label);
