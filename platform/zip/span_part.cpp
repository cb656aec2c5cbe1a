/*
 * Encodes and parses the 48-byte header that starts each spanned part. Every number is written
 * little-endian at a fixed offset. A header whose fields disagree with each other, or with the
 * file's size, is refused as damaged.
 */
#include "zip/span_part.h"

#include <cstring>

#include "zip/host_file.h"
#include "zip/zip_errors.h"

namespace fs = std::filesystem;

namespace zipcomp::detail {

namespace {

constexpr char kMagic[8] = {'V', 'Z', 'S', 'P', 'A', 'N', '0', '1'};

// Stores the low `bytes` bytes of value, least significant first: 0x0102 with 2 bytes gives {0x02,
// 0x01}.
void Put(unsigned char* at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint64_t Get(const unsigned char* at, int bytes) {
    std::uint64_t value = 0;
    // Walks from the highest stored byte down, so {0x02, 0x01} read with 2 bytes gives 0x0102
    // again.
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

} // namespace

void EncodeSpanHeader(const SpanPart& part, unsigned char (&out)[SpanPart::kHeaderSize]) {
    // Zeroing first leaves bytes 18 to 23 zero, the padding after the 2-byte disk number.
    std::memset(out, 0, sizeof out);
    std::memcpy(out, kMagic, sizeof kMagic);
    Put(out + 8, part.backupId, 8);
    Put(out + 16, part.disk, 2);
    Put(out + 24, part.offset, 8);
    Put(out + 32, part.length, 8);
    Put(out + 40, part.total, 8);
}

std::optional<SpanPart> ReadSpanPart(int fd, const fs::path& file) {
    unsigned char head[SpanPart::kHeaderSize] = {};
    const std::size_t got = ReadUpTo(fd, 0, head, sizeof head, file);
    // A file shorter than the magic, or with other leading bytes, is an ordinary zip and yields
    // nothing. Only a file that starts with the magic but is cut short counts as damaged.
    if (got < sizeof kMagic || std::memcmp(head, kMagic, sizeof kMagic) != 0) return std::nullopt;
    if (got != sizeof head) Fail(kDamagedArchive);

    SpanPart part;
    part.backupId = Get(head + 8, 8);
    part.disk = static_cast<std::uint16_t>(Get(head + 16, 2));
    part.offset = Get(head + 24, 8);
    part.length = Get(head + 32, 8);
    part.total = Get(head + 40, 8);
    // length <= total - offset checks offset + length <= total without overflow. The file must
    // hold exactly the header plus the piece, so a 100-byte piece needs a 148-byte file.
    const bool sane = part.disk >= 1 && part.length > 0 && part.offset <= part.total &&
                      part.length <= part.total - part.offset &&
                      FileSize(fd, file) == SpanPart::kHeaderSize + part.length;
    if (!sane) Fail(kDamagedArchive);
    return part;
}

} // namespace zipcomp::detail
