// A std::ostream's buffer that writes to a Qt device (a QSaveFile), so that the model's
// writers, which write to streams, write a large file without holding it whole.
#pragma once

#include <QIODevice>
#include <array>
#include <streambuf>

class CQtDeviceStreamBuf : public std::streambuf {
 public:
  explicit CQtDeviceStreamBuf(QIODevice& device) : m_device(device) { Restart(); }
  ~CQtDeviceStreamBuf() override { Flush(); }
  CQtDeviceStreamBuf(const CQtDeviceStreamBuf&) = delete;
  CQtDeviceStreamBuf& operator=(const CQtDeviceStreamBuf&) = delete;

  // A write to the device failed: what followed was dropped.
  bool Failed() const { return m_bFailed; }

 protected:
  int_type overflow(int_type c) override {
    if (!Flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Flush() ? 0 : -1; }

 private:
  void Restart() { setp(m_buffer.data(), m_buffer.data() + m_buffer.size()); }
  bool Flush() {
    const qint64 nBytes = pptr() - pbase();
    if (nBytes > 0 && !m_bFailed && m_device.write(pbase(), nBytes) != nBytes) m_bFailed = true;
    Restart();
    return !m_bFailed;
  }

  QIODevice& m_device;
  std::array<char, 1 << 16> m_buffer{};
  bool m_bFailed = false;
};
