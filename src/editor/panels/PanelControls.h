#pragma once
// The pieces every option panel is built from: the panel base that holds the
// editor's option values, a spin box the user steps but cannot type into, a
// radio group with an item index, and the rule of the length boxes.

#include <QGroupBox>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSlider;
struct ToolOptions;

// A borderless panel that edits the editor's option values in place. The
// values must outlive the panel (the editor owns both).
class OptionPanel : public QWidget {
    Q_OBJECT
public:
    OptionPanel(const char* name, ToolOptions& options, QWidget* parent);

protected:
    ToolOptions& options() { return options_; }
    const ToolOptions& options() const { return options_; }

private:
    ToolOptions& options_;
};

// Changed by its arrows, the wheel and the arrow keys only.
class ArrowSpinBox : public QSpinBox {
    Q_OBJECT
public:
    ArrowSpinBox(const char* name, int minimum, int maximum, int value, QWidget* parent);
};

// A captioned group of radio buttons of which exactly one is chosen.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const char* name, const QString& caption, const QStringList& items, int itemIndex,
               QWidget* parent);

    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const;
    int Count() const;

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup* buttons_ = nullptr;
};

namespace panelcontrols {

QCheckBox* checkBox(const char* name, const QString& caption, bool checked, QWidget* parent);
QSlider* trackBar(const char* name, int minimum, int maximum, int value, QWidget* parent);
QLineEdit* edit(const char* name, const QString& text, QWidget* parent);

// A length box: whatever is typed is read as a length (a text that is no
// number counts as 0); a negative length is replaced at once by "0.1".
// Returns the text the box keeps.
QString KeepLengthNotNegative(QLineEdit& box);

} // namespace panelcontrols
