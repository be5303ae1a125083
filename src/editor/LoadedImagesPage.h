#pragma once
// Which of the drawing's images the "Loaded Images" chooser shows: a page of
// up to five, found by scanning the image list from a start position and
// keeping the clip-art and external (embedded) images the two check boxes
// ask for. The arrows page on; changing a check box starts over.

#include <array>

class O_ImageList;

class LoadedImagesPage {
public:
    static constexpr int PictureCount = 5;
    // How far the left arrow steps back from the first picture.
    static constexpr int BackStep = 4;

    // The list is borrowed and must outlive the page. Starts with both kinds
    // shown, filled from 0.
    explicit LoadedImagesPage(const O_ImageList& images);

    // Scans from start on; up to five images of the kinds shown.
    void Fill(int start);
    // Restarts at the fifth picture's image, which is shown again first.
    // Nothing happens while fewer than five pictures are shown: there is no
    // fifth picture to start from and no image after the page.
    void Next();
    // Restarts at the first picture's image minus 4, not below 0.
    void Previous();

    bool ShowClipArt() const { return showClipArt_; }
    bool ShowExternal() const { return showExternal_; }
    // A change restarts the page at 0.
    void SetShowClipArt(bool show);
    void SetShowExternal(bool show);

    // The image index shown in picture k (0 to 4), -1 when it is empty.
    int ImageAt(int k) const;
    int ShownCount() const;
    // Where the last fill started.
    int Start() const { return start_; }
    bool CanGoNext() const { return ShownCount() == PictureCount; }

private:
    bool wanted(int index) const;

    const O_ImageList& images_;
    bool showClipArt_ = true;
    bool showExternal_ = true;
    int start_ = 0;
    std::array<int, PictureCount> shown_{};
};
