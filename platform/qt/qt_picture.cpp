/*
 * Works out which pixels of a picture show, then makes stretched copies from the image and that
 * mask. Two caches save work: a process-wide map from id to shared picture, and in each picture a
 * map from size and flags to the finished copy. Each cache has its own mutex, which stays locked
 * while a missing entry is built, so two threads asking for the same entry cause one build. Image
 * and mask stay unchanged after construction; only the map of copies grows behind the const
 * methods.
 */
#include "platform/qt/qt_picture.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/qt/qt_resources.h"

namespace {
// A canvas sees a handful of sizes per picture; the bound only guards against a stream of
// odd sizes (a bad file) growing the cache without end.
constexpr size_t kMaxVariants = 256;
}  // namespace

// The conversion to ARGB32 is what allows the scan lines to be read as QRgb values here and in
// both builders.
CQtPicture::CQtPicture(const QImage& image) : m_image(image.convertToFormat(QImage::Format_ARGB32)) {
  const int w = m_image.width(), h = m_image.height();
  m_opaque.resize(static_cast<size_t>(w) * h);
  // An empty image has no top-left pixel to take the key from, so it ends here with an empty mask.
  if (w == 0 || h == 0) return;
  // Alpha is left out of the key and of the comparison. A half-transparent pixel in the key colour
  // is therefore hidden, while one in another colour counts as showing and is later drawn fully
  // opaque.
  const QRgb key = m_image.pixel(0, 0) & RGB_MASK;
  for (int y = 0; y < h; ++y) {
    const QRgb* pLine = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb px = pLine[x];
      m_opaque[static_cast<size_t>(y) * w + x] = (qAlpha(px) != 0 && (px & RGB_MASK) != key) ? 1 : 0;
    }
  }
}

namespace {
// The mutex guards the map. A null pointer stored under an id is a valid entry: it records that
// the id has no picture.
struct CPictureCache {
  std::mutex mutex;
  std::map<int, std::shared_ptr<const CQtPicture>> pictures;
};
// The function-local static is built on the first call, so callers need no particular
// initialisation order.
CPictureCache& PictureCache() {
  static CPictureCache s_cache;
  return s_cache;
}
}  // namespace

void CQtPicture::Register(int nId, const QImage& image) {
  CPictureCache& cache = PictureCache();
  std::lock_guard lock(cache.mutex);
  // Registering a null image makes Load return nullptr for the id instead of trying the resource.
  // Holders of the earlier picture keep it alive through their shared_ptr.
  cache.pictures[nId] = image.isNull() ? nullptr : std::make_shared<const CQtPicture>(image);
}

std::shared_ptr<const CQtPicture> CQtPicture::Load(int nId) {
  CPictureCache& cache = PictureCache();
  std::lock_guard lock(cache.mutex);
  auto& pictures = cache.pictures;
  auto it = pictures.find(nId);
  if (it != pictures.end()) return it->second;
  std::shared_ptr<const CQtPicture> pPicture;
  // Zero and negative ids never reach the resource lookup, where the cast would turn -1 into a
  // huge id; they can still be found if registered.
  if (nId > 0) {
    const QImage image = LoadQtPicture(PICTURE_BITMAP, static_cast<UINT>(nId));
    if (!image.isNull()) pPicture = std::make_shared<const CQtPicture>(image);
  }
  pictures.emplace(nId, pPicture);  // a missing picture is not looked for again
  return pPicture;
}

QImage CQtPicture::Stretched(int nWidth, int nHeight, bool bMirrorX, bool bMirrorY, bool bSilhouette,
                             bool bKeepLines) const {
  if (nWidth <= 0 || nHeight <= 0 || Width() == 0 || Height() == 0) return QImage();
  // Only a shrinking axis samples differently when keeping lines.
  bKeepLines = bKeepLines && (nWidth < Width() || nHeight < Height());
  // Width fills bits 0 to 31, height bits 32 to 59 and the flags bits 60 to 63, hence the 28-bit
  // mask on the height. A 32 x 16 copy mirrored in x has the key 32 + 16 * 2^32 + 2^61.
  const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(nWidth)) |
                       (static_cast<uint64_t>(static_cast<uint32_t>(nHeight) & 0x0FFFFFFF) << 32) |
                       (uint64_t{bKeepLines} << 60) | (uint64_t{bMirrorX} << 61) | (uint64_t{bMirrorY} << 62) |
                       (uint64_t{bSilhouette} << 63);
  std::lock_guard lock(m_mutex);
  auto it = m_variants.find(key);
  if (it != m_variants.end()) return it->second;
  // The whole map is dropped rather than one entry. Copies handed out earlier stay valid, because
  // QImage shares its pixels by reference count.
  if (m_variants.size() >= kMaxVariants) m_variants.clear();
  QImage image = bKeepLines ? BuildKeepingLines(nWidth, nHeight, bMirrorX, bMirrorY, bSilhouette)
                            : Build(nWidth, nHeight, bMirrorX, bMirrorY, bSilhouette);
  m_variants.emplace(key, image);
  return image;
}

QImage CQtPicture::Build(int nWidth, int nHeight, bool bMirrorX, bool bMirrorY, bool bSilhouette) const {
  const int w = Width(), h = Height();
  // Destination pixel d takes source pixel d * w / W; a mirrored axis counts d from the
  // far edge, as a blit with a negative extent does.
  std::vector<int> srcX(static_cast<size_t>(nWidth));
  for (int dx = 0; dx < nWidth; ++dx) {
    const int d = bMirrorX ? nWidth - 1 - dx : dx;
    // The columns are worked out once, as they are the same for every row. With w = 4 and nWidth =
    // 8, dx = 5 takes column 5 * 4 / 8 = 2; mirrored, dx = 0 counts as d = 7 and takes column 3.
    srcX[static_cast<size_t>(dx)] = static_cast<int>(static_cast<int64_t>(d) * w / nWidth);
  }
  // Alpha is only ever 0 or 255 here, so the premultiplied values equal the plain ones and need no
  // scaling.
  QImage out(nWidth, nHeight, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  for (int dy = 0; dy < nHeight; ++dy) {
    const int d = bMirrorY ? nHeight - 1 - dy : dy;
    const int sy = static_cast<int>(static_cast<int64_t>(d) * h / nHeight);
    const QRgb* pSrc = reinterpret_cast<const QRgb*>(m_image.constScanLine(sy));
    const uint8_t* pMask = &m_opaque[static_cast<size_t>(sy) * w];
    QRgb* pDst = reinterpret_cast<QRgb*>(out.scanLine(dy));
    for (int dx = 0; dx < nWidth; ++dx) {
      const int sx = srcX[static_cast<size_t>(dx)];
      if (!pMask[sx])
        pDst[dx] = 0;
      else
        pDst[dx] = bSilhouette ? 0xFF000000u : (0xFF000000u | (pSrc[sx] & RGB_MASK));
    }
  }
  return out;
}

QImage CQtPicture::BuildKeepingLines(int nWidth, int nHeight, bool bMirrorX, bool bMirrorY, bool bSilhouette) const {
  const int w = Width(), h = Height();
  // Destination pixel d covers the source pixels [d * w / W, (d + 1) * w / W), at least
  // one; a mirrored axis counts d from the far edge.
  const auto span = [](int d, int nDest, int nSource, bool bMirror) {
    if (bMirror) d = nDest - 1 - d;
    // Shrinking 10 pixels to 4 gives the spans [0, 2), [2, 5), [5, 7) and [7, 10), which meet
    // without gap or overlap, so no source line is missed.
    const int nFirst = static_cast<int>(static_cast<int64_t>(d) * nSource / nDest);
    const int nEnd = static_cast<int>((static_cast<int64_t>(d) + 1) * nSource / nDest);
    // A growing axis can give an empty span: for 3 pixels to 6, d = 0 gives [0, 0), widened here
    // to [0, 1).
    return std::pair{nFirst, std::max(nEnd, nFirst + 1)};
  };
  QImage out(nWidth, nHeight, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  for (int dy = 0; dy < nHeight; ++dy) {
    const auto [syFirst, syEnd] = span(dy, nHeight, h, bMirrorY);
    QRgb* pDst = reinterpret_cast<QRgb*>(out.scanLine(dy));
    for (int dx = 0; dx < nWidth; ++dx) {
      const auto [sxFirst, sxEnd] = span(dx, nWidth, w, bMirrorX);
      bool bShows = false;
      QRgb darkest = 0;
      int nDarkest = INT32_MAX;
      for (int sy = syFirst; sy < syEnd; ++sy) {
        const QRgb* pSrc = reinterpret_cast<const QRgb*>(m_image.constScanLine(sy));
        const uint8_t* pMask = &m_opaque[static_cast<size_t>(sy) * w];
        for (int sx = sxFirst; sx < sxEnd; ++sx) {
          // Hidden pixels are left out of the comparison; otherwise a dark key colour would win
          // over the picture's own colours.
          if (!pMask[sx]) continue;
          // The weights add up to 1000, so white gives 255000, far below the starting INT32_MAX:
          // the first showing pixel is always taken, and among equals the first one stays.
          const int nLight = qRed(pSrc[sx]) * 299 + qGreen(pSrc[sx]) * 587 + qBlue(pSrc[sx]) * 114;
          if (nLight < nDarkest) {
            nDarkest = nLight;
            darkest = pSrc[sx];
          }
          bShows = true;
        }
      }
      if (!bShows)
        pDst[dx] = 0;
      else
        pDst[dx] = bSilhouette ? 0xFF000000u : (0xFF000000u | (darkest & RGB_MASK));
    }
  }
  return out;
}
