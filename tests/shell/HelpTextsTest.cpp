// The help texts: flowed paragraphs, and the commands named as the windows'
// menus name them.
#include "ScriptedUi.h"
#include "TestHome.h"
#include "estimate/EstimateConstants.h"
#include "platform/Captions.h"
#include "settings/DrawSetup.h"
#include "shell/SampleOffer.h"
#include "shell/StartUp.h"
#include "shell/TF_Control2.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr int kTopics = 8;

QString topicText(const TestHome& home, int topic)
{
    return QString::fromUtf8(readFile(home.file(QStringLiteral("help/%1.hlp").arg(topic))));
}

// Every menu of the window by its title, with the texts of its entries
// (sub-menus by their titles).
using Menus = std::map<QString, std::set<QString>>;
void collectMenus(const QWidget& window, Menus& menus)
{
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        if (menu->title().isEmpty())
            continue;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator() && !a->text().isEmpty())
                menus[menu->title()].insert(a->text());
    }
}

TEST(HelpTexts, EveryTopicIsFlowedAsParagraphs)
{
    TestHome home;
    ScriptedUi ui;
    SetUpDataHome();
    const QStringList titles = QString::fromUtf8(readFile(home.file("help/index.hlp"))).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(titles.size(), kTopics);
    for (int topic = 1; topic <= kTopics; ++topic) {
        const QStringList lines = topicText(home, topic).split('\n');
        ASSERT_GT(lines.size(), 2) << topic;
        // The topic starts with its title, as the index names it.
        EXPECT_EQ(lines[0], titles.value(topic - 1).toUpper()) << topic;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QString& line = lines[i];
            if (line.isEmpty() || lines[i + 1].isEmpty())
                continue;
            // A line followed by another is a heading or a whole sentence:
            // never a paragraph broken in the middle for a fixed width.
            const bool heading = line == line.toUpper();
            const bool sentence = line.endsWith('.') || line.endsWith(':') || line.endsWith('?');
            EXPECT_TRUE(heading || sentence) << "topic " << topic << ": \"" << line.toStdString() << "\"";
            EXPECT_FALSE(line.startsWith(' ')) << "topic " << topic << ": \"" << line.toStdString() << "\"";
        }
    }
}

class HelpCommands : public ::testing::Test {
protected:
    HelpCommands() { SetUpDataHome(); }

    TestHome home;
    ScriptedUi ui;
    ScopedCaptionState captions;
    ScopedDrawSetup drawSetup;
    ScopedEstimateConstants constants;
};

TEST_F(HelpCommands, EveryMenuCommandTheTopicsNameIsInAMenuOfThatName)
{
    // The menus of the manager and of every component, run on the sample.
    Menus menus;
    TF_Control2 manager;
    collectMenus(manager, menus);
    manager.OpenFile(SampleOffer::SamplePath());
    ASSERT_NE(manager.project(), nullptr);
    int windows = 0;
    const auto collect = [&](QWidget& window) {
        collectMenus(window, menus);
        ++windows;
        return 1;
    };
    ui.onModal(collect);
    manager.RunDrawEditor();
    ui.onModal(collect);
    manager.RunTrace();
    ui.onModal(collect);
    manager.RunEstimate();
    ui.onModal(collect);
    manager.RunOutputEstimate();
    EXPECT_EQ(windows, 4) << ui.messageTexts().join('|').toStdString();
    for (const char* title : {"Drawing", "Setup", "Data", "Object Control", "Selection Options", "Move", "Image",
                              "File", "Label List"})
        ASSERT_TRUE(menus.count(title)) << title;

    // "Menu > Entry": wherever a topic names a menu followed by " > ", an
    // entry of a menu of that title follows.
    int references = 0;
    for (int topic = 1; topic <= kTopics; ++topic) {
        const QString text = topicText(home, topic);
        for (const auto& [title, entries] : menus) {
            const QString lead = title + QStringLiteral(" > ");
            for (qsizetype at = text.indexOf(lead); at >= 0; at = text.indexOf(lead, at + 1)) {
                if (at > 0 && text[at - 1].isLetter())
                    continue;  // the end of a longer word
                bool longerTitle = false;  // "Setup" at the end of "Page Setup"
                for (const auto& other : menus) {
                    const qsizetype start = at + title.size() - other.first.size();
                    longerTitle = longerTitle || (other.first.size() > title.size() && start >= 0 &&
                                                  other.first.endsWith(title) &&
                                                  text.mid(start, other.first.size()) == other.first);
                }
                if (longerTitle)
                    continue;
                const QString rest = text.mid(at + lead.size());
                bool found = false;
                for (const QString& entry : entries)
                    found = found ||
                            (rest.startsWith(entry) && (rest.size() == entry.size() || !rest[entry.size()].isLetter()));
                EXPECT_TRUE(found) << "topic " << topic << ": \"" << (lead + rest.left(40)).toStdString() << "\"";
                ++references;
            }
        }
    }
    EXPECT_GT(references, 40);
}

} // namespace
