#include "editor/ScrollModel.h"

#include <QtGlobal>

#include <algorithm>

int ScrollModel::Offset(int position, int content, int view)
{
    const int p = std::clamp(position, MinPosition, MaxPosition);
    const int room = std::max(0, content - view);
    // In whole numbers, so a half pixel always rounds up.
    return int((qint64(p) * room + 50) / 100);
}

void ScrollModel::SetPositions(int horizontal, int vertical)
{
    hPos_ = std::clamp(horizontal, MinPosition, MaxPosition);
    vPos_ = std::clamp(vertical, MinPosition, MaxPosition);
}
