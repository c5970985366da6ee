#include "ui/layout.h"

#include "board/maze.h"

namespace gulpo {

namespace {

Image tile(Cell cell) {
  Image image;
  image.left = cell.left;
  image.top = cell.top;
  image.width = kTile;
  image.height = kTile;
  return image;
}

// A sprite holder is never drawn: it only holds a picture to copy. It keeps
// the place the window's layout gives it, below the client area, so that the
// control model stays the layout as designed.
Image holder(int32_t left, Picture picture) {
  Image image;
  image.left = left;
  image.top = 8565;
  image.width = 330;
  image.height = 330;
  image.picture = picture;
  image.visible = false;
  image.stretch = false;
  return image;
}

Image lifeIcon(int32_t left) {
  Image image;
  image.left = left;
  image.top = 7170;
  image.width = 615;
  image.height = 630;
  image.border = true;
  return image;
}

Label label(std::string caption, int32_t left, int32_t top, int32_t width, int32_t height, Font font, Rgb color) {
  Label l;
  l.caption = std::move(caption);
  l.left = left;
  l.top = top;
  l.width = width;
  l.height = height;
  l.font = font;
  l.color = color;
  return l;
}

}  // namespace

Controls initialLayout() {
  Controls c;
  const MazeTiles& maze = mazeTiles();

  // 5775 by 6960 twips with a two-pixel border: the inner 5715 by 6900 holds
  // the 23 rows exactly; its right border pixel falls outside the window.
  c.pctBox = Board{0, 0, 5775, 6960, 30, kBlack, false};

  for (int i = 0; i < kSolidWalls; ++i) c.imgWall(i) = tile(maze.solid[static_cast<size_t>(i)]);
  for (int i = kFirstDecorative; i <= kLastDecorative; ++i)
    c.imgWall(i) = tile(maze.decorative[static_cast<size_t>(i - kFirstDecorative)]);
  c.imgWall(kLeftPortal) = tile(maze.leftPortal);
  c.imgWall(kRightPortal) = tile(maze.rightPortal);
  c.imgWall(kLeftPortal).border = true;
  c.imgWall(kRightPortal).border = true;
  c.imgWall(0).picture = Picture::Wall;  // start-up copies it to every other wall tile
  for (int i = 0; i < kDots; ++i) c.imgDot(i) = tile(maze.dots[static_cast<size_t>(i)]);
  c.imgDot(0).picture = Picture::Dot;

  c.imgGulpo = tile(kPlayerStart);
  for (int n = 1; n <= kGhoulCount; ++n) {
    c.ghoul(n) = tile(kGhoulStart[static_cast<size_t>(n - 1)]);
    c.ghoul(n).picture = kGhoulPictures[static_cast<size_t>(n - 1)];
  }

  const Font big{FontFace::Serif, 35, true};      // 26.25 points
  const Font small{FontFace::Sans, 13, true};     // 9.75 points
  const Font caption{FontFace::Sans, 16, true};   // 12 points
  const Font readout{FontFace::Sans, 24, false};  // 18 points

  c.lblStart = label("Ready?", 1800, 1200, 2115, 750, big, kCyan);
  c.lblStart.opaque = c.lblStart.border = c.lblStart.centred = true;

  c.lblTimer = label("Time Elapsed", 1800, 2100, 2115, 315, small, kRed);
  c.lblTimer.opaque = c.lblTimer.border = c.lblTimer.centred = true;
  c.lblTimer.visible = false;

  c.Label2 = label("Score", 345, 7005, 795, 315, caption, kWhite);
  c.lblScore = label("0", 105, 7290, 1215, 510, readout, kWhite);
  c.lblScore.border = c.lblScore.centred = true;
  c.Label3 = label("Time", 4725, 7005, 630, 315, caption, kWhite);
  c.lblTime = label("0", 4425, 7290, 1215, 525, readout, kGreen);
  c.lblTime.opaque = c.lblTime.border = c.lblTime.centred = true;

  c.imgVie1 = lifeIcon(1890);
  c.imgVie2 = lifeIcon(2580);
  c.imgVie3 = lifeIcon(3285);

  c.imgUpOn = holder(600, Picture::UpOn);
  c.imgUpOff = holder(4200, Picture::UpOff);
  c.imgDownOn = holder(0, Picture::DownOn);
  c.imgDownOff = holder(3600, Picture::DownOff);
  c.imgLeftOn = holder(1200, Picture::LeftOn);
  c.imgLeftOff = holder(4800, Picture::LeftOff);
  c.imgRightOn = holder(1800, Picture::RightOn);
  c.imgRightOff = holder(5400, Picture::RightOff);
  return c;
}

}  // namespace gulpo
