#pragma once

#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace rafton::platform {

// Pictures of one size kept by key, in the order they were added.
class ImageList {
 public:
  void Add(const QString& key, const QPixmap& picture);
  bool Contains(const QString& key) const { return pictures_.contains(key); }
  // The picture under key; a null pixmap for an unknown key.
  QPixmap Picture(const QString& key) const { return pictures_.value(key); }
  const QStringList& Keys() const { return keys_; }

 private:
  QMap<QString, QPixmap> pictures_;
  QStringList keys_;
};

// The eleven 16 x 16 status lights, in their order: "brn", "red", "orn",
// "yel", "grn", "blu", "vio", "gry", "wht", "blk" and "lt" (an unlit lamp).
ImageList MakeStatusLights();

}  // namespace rafton::platform
