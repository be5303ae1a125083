/*
 * Pages through a borrowed image list by index. Moves and filter changes go through Fill, which
 * rescans and packs the matches to the front with -1 behind them, so slot 0 alone tells whether
 * the page is empty.
 */
#include "editor/LoadedImagesPage.h"

#include "drawing/model/ImageList.h"

#include <algorithm>

LoadedImagesPage::LoadedImagesPage(const O_ImageList& images) : images_(images) { Fill(0); }

bool LoadedImagesPage::wanted(int index) const
{
    return images_.IsClipArt(index) ? showClipArt_ : showExternal_;
}

void LoadedImagesPage::Fill(int start)
{
    start_ = std::max(start, 0);
    shown_.fill(-1);
    int k = 0;
    for (int i = start_; i < images_.ImageCount() && k < PictureCount; ++i)
        if (wanted(i))
            shown_[size_t(k++)] = i;
}

void LoadedImagesPage::Next()
{
    if (CanGoNext())
        Fill(shown_[PictureCount - 1]);
}

void LoadedImagesPage::Previous()
{
    // An empty page has no first picture: it starts over.
    const int first = shown_[0] >= 0 ? shown_[0] : 0;
    // The step counts list positions, hidden images included: from a first picture at 10 the scan
    // starts at 6, from 2 it starts at 0.
    Fill(std::max(first - BackStep, 0));
}

void LoadedImagesPage::SetShowClipArt(bool show)
{
    showClipArt_ = show;
    Fill(0);
}

void LoadedImagesPage::SetShowExternal(bool show)
{
    showExternal_ = show;
    Fill(0);
}

int LoadedImagesPage::ImageAt(int k) const { return k >= 0 && k < PictureCount ? shown_[size_t(k)] : -1; }

int LoadedImagesPage::ShownCount() const
{
    return int(std::count_if(shown_.begin(), shown_.end(), [](int i) { return i >= 0; }));
}
