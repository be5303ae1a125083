#pragma once
// Everything a clip-art library holds, read in one go: the sets with their
// categories and items (and each picture's size), and the personal bitmaps.
// The command-line tool prints it; damaged sets and unreadable personal
// bitmaps are left out and named in the problems.

#include <QString>
#include <QStringList>
#include <vector>

class O_ClipArtFile;

struct ClipArtListing {
    struct Item {
        QString name;
        QString ref;
        int width = 0;
        int height = 0;
    };
    struct Category {
        QString name;
        std::vector<Item> items;
    };
    struct Set {
        QString name;
        QString dir;
        std::vector<Category> categories;
    };
    struct Personal {
        QString name;
        int width = 0;
        int height = 0;
    };

    std::vector<Set> sets;
    std::vector<Personal> personal;
    QStringList problems;  // the program's messages, one per item left out
};

ClipArtListing ListClipArt(const O_ClipArtFile& library);
