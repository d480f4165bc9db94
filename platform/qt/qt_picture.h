// A decoded picture resource with its colour key, and the stretched, mirrored and masked
// copies that the device context blits. Pictures are decoded once per process and each
// stretched variant is built once, so a repaint is one plain blit per symbol.
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class CQtPicture {
 public:
  // image: any format; the colour of its top-left pixel is transparent, and so is any
  // pixel whose alpha is zero.
  explicit CQtPicture(const QImage& image);

  // The bitmap resource nId, decoded on first use; nullptr when there is no such picture.
  static std::shared_ptr<const CQtPicture> Load(int nId);
  // Puts a picture under an id from now on, in place of the resource of that id (pictures
  // made at run time, and the tests' own small pictures).
  static void Register(int nId, const QImage& image);

  int Width() const { return m_image.width(); }
  int Height() const { return m_image.height(); }
  bool IsOpaque(int x, int y) const { return m_opaque[static_cast<size_t>(y) * Width() + x] != 0; }

  // The picture stretched (nearest pixel, so colours stay exact) to nWidth x nHeight,
  // mirrored where asked, as premultiplied ARGB: key-coloured pixels fully transparent,
  // the others opaque in their own colour, or black for the silhouette. bKeepLines: where
  // it shrinks, each pixel stands for all the picture pixels it covers and takes the
  // darkest of those that show, so that thin lines and outlines stay (a zoomed-out canvas).
  QImage Stretched(int nWidth, int nHeight, bool bMirrorX, bool bMirrorY, bool bSilhouette,
                   bool bKeepLines = false) const;

 private:
  QImage Build(int nWidth, int nHeight, bool bMirrorX, bool bMirrorY, bool bSilhouette) const;
  QImage BuildKeepingLines(int nWidth, int nHeight, bool bMirrorX, bool bMirrorY, bool bSilhouette) const;

  QImage m_image;                 // ARGB32
  std::vector<uint8_t> m_opaque;  // 1 where the picture shows
  mutable std::mutex m_mutex;
  mutable std::unordered_map<uint64_t, QImage> m_variants;
};
