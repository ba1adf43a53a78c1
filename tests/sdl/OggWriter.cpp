/*
 * Encodes a mono track of zeros with libvorbis and stores it as an Ogg stream. writeSilentOgg sets
 * up the encoder, writes the three header packets and then feeds the samples in chunks. After each
 * chunk drainEncoder moves the finished packets into the stream, and writePages puts the pages
 * that are ready into the file.
 */
#include "OggWriter.hpp"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRate = 22050;

// Without `flush` only pages that have filled up are written; with it the remaining packets go out
// in a partly filled page.
void writePages(ogg_stream_state& stream, std::FILE* out, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        std::fwrite(page.header, 1, page.header_len, out);
        std::fwrite(page.body, 1, page.body_len, out);
    }
}

void drainEncoder(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::FILE* out)
{
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            writePages(stream, out, false);
        }
    }
}

} // namespace

bool writeSilentOgg(const std::string& path, double seconds)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, kRate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushed so that the audio begins on a new page, as Vorbis in Ogg requires.
    writePages(stream, out, true);

    const int frames = int(seconds * kRate);
    for (int done = 0; done < frames;) {
        // The last chunk takes what is left: one second is 22050 frames, 21 chunks of 1024 and one
        // of 546.
        const int chunk = frames - done < 1024 ? frames - done : 1024;
        float** buffer = vorbis_analysis_buffer(&dsp, chunk);
        for (int i = 0; i < chunk; ++i)
            buffer[0][i] = 0;
        vorbis_analysis_wrote(&dsp, chunk);
        drainEncoder(dsp, block, stream, out);
        done += chunk;
    }
    // Zero frames tell the encoder that the input has ended, so the drain below also gets the
    // final packet.
    vorbis_analysis_wrote(&dsp, 0);
    drainEncoder(dsp, block, stream, out);
    writePages(stream, out, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Closing writes out what is still buffered, so a failure there makes the result false.
    return std::fclose(out) == 0;
}
