/*
 * Turns a file on disk into plain values, and gives up with nothing at the first check that fails.
 * The JPEG and PNG text readers use C libraries that report errors by a long jump, so each sets
 * its landing point before parsing and frees the library's structures there. The Ogg and frame
 * list readers walk from front to back, remember whether the end marker was seen, and leave the
 * reason for stopping in `why`. Calls share nothing but a checksum table that is built once.
 */
#include "Probes.hpp"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace assets_test {
namespace {

// A file that cannot be opened gives an empty vector, the same as an empty file, so callers treat
// both alike.
std::vector<std::uint8_t> readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<Image> decodePng(const std::filesystem::path& path)
{
    png_image png{};
    // libpng's simplified API refuses a control structure whose version is not set.
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        return std::nullopt;
    }
    // The format has to be chosen before PNG_IMAGE_SIZE, which works out the buffer size from it.
    // With RGBA every PNG colour type comes out as four bytes a pixel.
    png.format = PNG_FORMAT_RGBA;
    Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows packed without gaps, which is the layout Image promises.
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

// The manager has to stay the first member: libjpeg only knows a pointer to it, and onJpegError
// casts that pointer back to the whole struct to reach the jump buffer.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process. An error_exit handler must not
// return, so this one jumps back into decodeJpeg.
void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

std::optional<Image> decodeJpeg(const std::filesystem::path& path)
{
    const std::vector<std::uint8_t> bytes = readAll(path);
    if (bytes.empty()) {
        return std::nullopt;
    }
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    // Everything a jump back may touch is made before setjmp.
    Image image;
    std::vector<std::uint8_t> line;
    // The first pass gets 0 and goes on; an error in a later libjpeg call lands here with 1. The
    // zeroed `info` makes the destroy call harmless even when creation itself failed.
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Must come after the header is read, which sets a default colour space, and before
    // decompression starts. It also makes greyscale files yield the three bytes a pixel that
    // `line` is sized for.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    line.resize(static_cast<std::size_t>(image.width) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const std::size_t y = info.output_scanline;
        JSAMPROW rowPointer = line.data();
        jpeg_read_scanlines(&info, &rowPointer, 1);
        for (int x = 0; x < image.width; ++x) {
            // Four bytes a pixel: in a picture 4 wide, pixel x = 1 of row y = 2 starts at (2 * 4 +
            // 1) * 4 = 36. JPEG has no alpha, so the fourth byte is set to opaque.
            std::uint8_t* dst = &image.rgba[(y * image.width + x) * 4];
            std::memcpy(dst, &line[x * 3], 3);
            dst[3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

// The Ogg page checksum: CRC-32 with polynomial 0x04c11db7, no reflection.
std::uint32_t oggCrc(const std::uint8_t* data, std::size_t size)
{
    // Each entry is the remainder of one byte fed in from the top bit. For i = 1 the bit needs
    // seven plain shifts to reach the top, and the eighth drops it and leaves 0x04c11db7.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) {
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            }
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
    }
    return crc;
}

// The length check keeps the opening and closing from sharing characters: with "  <frame " and
// "/>" a line needs at least 9 + 2 = 11.
bool isTag(const std::string& line, const std::string& opening, const std::string& closing)
{
    return line.size() >= opening.size() + closing.size() && line.compare(0, opening.size(), opening) == 0 &&
           line.compare(line.size() - closing.size(), closing.size(), closing) == 0;
}

// The value of attribute `key` in a start tag, or nothing.
std::optional<std::string> attribute(const std::string& tag, const std::string& key)
{
    // The leading space makes the key match as a whole name; without it, looking for h would also
    // hit the end of width=".
    const std::string marker = " " + key + "=\"";
    std::size_t at = tag.find(marker);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    at += marker.size();
    const std::size_t end = tag.find('"', at);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    return tag.substr(at, end - at);
}

// A non-negative decimal integer, digits only.
std::optional<int> number(const std::optional<std::string>& text)
{
    // An absent attribute passes through as nothing. Nine digits at most, 999999999, fit a 32-bit
    // int, so std::stoi cannot throw.
    if (!text || text->empty() || text->size() > 9 ||
        !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(*text);
}

// Builds the value byte by byte, whatever the machine's own byte order: 44 AC 00 00 gives 0xAC44,
// which is 44100.
template <typename T>
T littleEndian(const std::uint8_t* p)
{
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<T>(p[i]) << (8 * i);
    }
    return value;
}

} // namespace

std::optional<std::map<std::string, std::string>> pngTexts(const std::filesystem::path& path)
{
    // Closes the file on every way out, including the return after a libpng error.
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Made before setjmp: a jump back must find it intact.
    std::map<std::string, std::string> texts;
    // The null test comes first so that png_jmpbuf is never applied to a null `png`.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    png_textp entries = nullptr;
    const int count = png_get_text(png, info, &entries, nullptr);
    for (int i = 0; i < count; ++i) {
        // A keyword that occurs twice keeps its last text.
        texts[entries[i].key] = std::string(entries[i].text, entries[i].text_length);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return texts;
}

std::optional<Image> decodePicture(const std::filesystem::path& path)
{
    // The comparison is exact and case-sensitive; any other extension goes to the PNG decoder.
    if (path.extension() == ".jpg") {
        return decodeJpeg(path);
    }
    return decodePng(path);
}

std::optional<VorbisStream> readVorbis(const std::filesystem::path& path, std::string& why)
{
    std::vector<std::uint8_t> bytes = readAll(path);
    VorbisStream stream;
    std::size_t at = 0;
    int pages = 0;
    std::uint32_t serial = 0;
    std::int64_t lastGranule = -1;
    bool ended = false;
    while (at < bytes.size()) {
        if (ended) {
            why = "data after the end-of-stream page";
            return std::nullopt;
        }
        // A page header has 27 fixed bytes, so the size is checked before any of them is read.
        // `at` is below the size here, so the subtraction cannot wrap.
        if (bytes.size() - at < 27 || std::memcmp(&bytes[at], "OggS", 4) != 0 || bytes[at + 4] != 0) {
            why = "no Ogg capture pattern at byte " + std::to_string(at);
            return std::nullopt;
        }
        const int segments = bytes[at + 26];
        if (bytes.size() - at < 27u + segments) {
            why = "truncated page header";
            return std::nullopt;
        }
        // The segment table holds one length byte per segment. Lengths 255, 255 and 10 make a body
        // of 520 and a page of 27 + 3 + 520 = 550 bytes.
        std::size_t body = 0;
        for (int s = 0; s < segments; ++s) {
            body += bytes[at + 27 + s];
        }
        const std::size_t pageSize = 27 + segments + body;
        if (bytes.size() - at < pageSize) {
            why = "truncated page body";
            return std::nullopt;
        }
        std::uint8_t* page = &bytes[at];
        const std::uint32_t storedCrc = littleEndian<std::uint32_t>(page + 22);
        // The checksum is defined over the page with its own field zeroed, so the stored value is
        // saved first and the bytes are kept writable.
        std::memset(page + 22, 0, 4);
        if (oggCrc(page, pageSize) != storedCrc) {
            why = "bad checksum on page " + std::to_string(pages);
            return std::nullopt;
        }
        const std::uint32_t pageSerial = littleEndian<std::uint32_t>(page + 14);
        if (pages == 0) {
            serial = pageSerial;
            const std::uint8_t* packet = page + 27 + segments;
            // An identification header is 30 bytes long, which also covers the channel and rate
            // fields read below.
            if (body < 30 || packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0) {
                why = "first packet is not a Vorbis identification header";
                return std::nullopt;
            }
            stream.channels = packet[11];
            stream.sampleRate = static_cast<long>(littleEndian<std::uint32_t>(packet + 12));
        } else if (pageSerial != serial) {
            why = "more than one logical stream";
            return std::nullopt;
        }
        const auto granule = littleEndian<std::int64_t>(page + 6);
        // A granule position of -1 means that no packet ends on this page, so the last real
        // position is kept.
        if (granule != -1) {
            lastGranule = granule;
        }
        ended = (page[5] & 4) != 0;
        at += pageSize;
        ++pages;
    }
    // An empty or unreadable file never enters the loop and is refused here.
    if (!ended) {
        why = "no end-of-stream page";
        return std::nullopt;
    }
    if (stream.sampleRate <= 0 || lastGranule < 0) {
        why = "no sample rate or length";
        return std::nullopt;
    }
    // The last granule position counts samples per channel: 441000 at 44100 Hz is 10 seconds.
    stream.seconds = static_cast<double>(lastGranule) / stream.sampleRate;
    return stream;
}

std::optional<FrameList> readFrameList(const std::filesystem::path& path, std::string& why)
{
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line != "<?xml version=\"1.0\" encoding=\"UTF-8\"?>") {
        why = "missing XML declaration";
        return std::nullopt;
    }
    if (!std::getline(in, line) || !isTag(line, "<spritesheet ", ">")) {
        why = "root element not in the expected form: " + line;
        return std::nullopt;
    }
    FrameList list;
    const std::optional<std::string> texture = attribute(line, "texture");
    const std::optional<int> width = number(attribute(line, "width"));
    const std::optional<int> height = number(attribute(line, "height"));
    if (!texture || !width || !height) {
        why = "root element lacks texture, width or height";
        return std::nullopt;
    }
    list.texture = *texture;
    list.width = *width;
    list.height = *height;
    bool closed = false;
    while (std::getline(in, line)) {
        // Once closed, any further line, even a blank one or a second closing tag, falls through
        // to the error below.
        if (line == "</spritesheet>" && !closed) {
            closed = true;
            continue;
        }
        const std::optional<std::string> name = attribute(line, "name");
        const std::optional<int> x = number(attribute(line, "x"));
        const std::optional<int> y = number(attribute(line, "y"));
        const std::optional<int> w = number(attribute(line, "w"));
        const std::optional<int> h = number(attribute(line, "h"));
        if (closed || !isTag(line, "  <frame ", "/>") || !name || !x || !y || !w || !h) {
            why = "unexpected line: " + line;
            return std::nullopt;
        }
        // emplace leaves an existing entry alone and reports false, which is how a repeated name
        // is caught.
        if (!list.frames.emplace(*name, catalogue::Cell{*x, *y, *w, *h}).second) {
            why = "frame listed twice: " + *name;
            return std::nullopt;
        }
    }
    if (!closed) {
        why = "root element not closed";
        return std::nullopt;
    }
    return list;
}

} // namespace assets_test
