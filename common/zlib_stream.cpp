#include "common/zlib_stream.h"

#include <zlib.h>

#include "platform/core/error.h"

namespace flexel {

namespace {

// One zlib state per thread, reset for each stream: setting one up per page would allocate and
// free a quarter megabyte every time.
class Deflater {
 public:
  Deflater() { m_ready = deflateInit(&m_z, 9) == Z_OK; }
  ~Deflater() {
    if (m_ready) deflateEnd(&m_z);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  z_stream* get() { return m_ready && deflateReset(&m_z) == Z_OK ? &m_z : nullptr; }

 private:
  z_stream m_z{};
  bool m_ready = false;
};

class Inflater {
 public:
  Inflater() { m_ready = inflateInit(&m_z) == Z_OK; }
  ~Inflater() {
    if (m_ready) inflateEnd(&m_z);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  z_stream* get() { return m_ready && inflateReset(&m_z) == Z_OK ? &m_z : nullptr; }

 private:
  z_stream m_z{};
  bool m_ready = false;
};

}  // namespace

std::string CompressStream(std::string_view bytes) {
  thread_local Deflater deflater;
  // Compressed into scratch space and copied out at its size: pages are kept by the thousand.
  thread_local std::string scratch;
  z_stream* z = deflater.get();
  if (!z) throw Error("Cannot start zlib compression");
  scratch.resize(compressBound(static_cast<uLong>(bytes.size())));
  z->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z->avail_in = static_cast<uInt>(bytes.size());
  z->next_out = reinterpret_cast<Bytef*>(scratch.data());
  z->avail_out = static_cast<uInt>(scratch.size());
  const int status = deflate(z, Z_FINISH);
  if (status != Z_STREAM_END) {
    throw Error("Cannot compress a stream (zlib error " + std::to_string(status) + ")");
  }
  std::string out(scratch.data(), scratch.size() - z->avail_out);
  // A rare large stream does not keep its scratch space for the rest of the thread's life.
  if (scratch.size() > (1u << 20)) std::string().swap(scratch);
  return out;
}

std::string DecompressStream(std::string_view data, std::size_t expected,
                             std::string_view streamName) {
  std::string out(expected, '\0');
  if (expected == 0) return out;
  thread_local Inflater inflater;
  z_stream* z = inflater.get();
  if (!z) throw Error("Cannot start zlib decompression");
  z->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z->avail_in = static_cast<uInt>(data.size());
  z->next_out = reinterpret_cast<Bytef*>(out.data());
  z->avail_out = static_cast<uInt>(out.size());
  int status = Z_OK;
  // Exactly the recorded length is taken; what the zlib stream holds beyond it is not read.
  while (z->avail_out > 0 && status == Z_OK) status = inflate(z, Z_NO_FLUSH);
  if (z->avail_out != 0) throw FileError("Stream \"" + std::string(streamName) + "\" is damaged");
  return out;
}

}  // namespace flexel
