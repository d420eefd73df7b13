// Draws the splash picture and saves it as the program ships it (not run by
// ctest); run it whenever the drawing changes, so that the shipped file stays
// the drawn picture, which tst_frame_start checks pixel for pixel:
//   cmake --build build --target make_splash_picture &&
//   QT_QPA_PLATFORM=offscreen build/bin/make_splash_picture resources/splash.ppm

#include <QApplication>
#include <QImage>

#include "shell/ui_artwork.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  return rafton::shell::SplashPicture().toImage().save(QString::fromLocal8Bit(argv[1]), rafton::shell::kSplashPictureFormat)
             ? 0
             : 1;
}
