#include "shell/TF_Help.h"

#include "platform/Ui.h"

#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

TF_Help::TF_Help(const QString& helpDir, QWidget* parent) : QDialog(parent), helpDir_(helpDir)
{
    setObjectName("TF_Help");
    setWindowTitle("Help");
    resize(640, 520);

    auto* menu = new QMenuBar(this);
    QAction* exit = menu->addAction("Exit From Help");
    exit->setObjectName("ExitFromHelp1");
    connect(exit, &QAction::triggered, this, &QDialog::accept);

    CB_Index = new QComboBox(this);
    CB_Index->setObjectName("CB_Index");
    MEM_HelpText = new QPlainTextEdit(this);
    MEM_HelpText->setObjectName("MEM_HelpText");
    MEM_HelpText->setReadOnly(true);
    // Each paragraph of a topic is one line: the memo flows it at the
    // window's width.
    MEM_HelpText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MEM_HelpText->setWordWrapMode(QTextOption::WordWrap);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(CB_Index);
    layout->addWidget(MEM_HelpText, 1);

    QFile index(helpDir_ + "index.hlp");
    if (index.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QStringList titles = QString::fromUtf8(index.readAll()).split('\n');
        for (const QString& t : titles)
            if (!t.trimmed().isEmpty())
                CB_Index->addItem(t.trimmed());
    }
    CB_Index->setCurrentIndex(-1);
    connect(CB_Index, &QComboBox::activated, this, [this](int i) { ShowTopic(i + 1); });
}

bool TF_Help::ShowTopic(int n)
{
    {
        const QSignalBlocker block(CB_Index);
        // With 12 titles, topic 12 selects row 11, while topic 13 selects nothing though its file
        // is still tried.
        CB_Index->setCurrentIndex(n - 1 < CB_Index->count() ? n - 1 : -1);
    }
    const QString name = helpDir_ + QString::number(n) + ".hlp";
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        MEM_HelpText->clear();
        Ui::current().message("Cannot open help file \"" + name + "\".", MsgIcon::Error, MsgButtons::Ok,
                              this);
        return false;
    }
    MEM_HelpText->setPlainText(QString::fromUtf8(f.readAll()));
    return true;
}
