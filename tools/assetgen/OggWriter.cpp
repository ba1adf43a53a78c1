/*
 * Compresses mono samples into an Ogg Vorbis file. Samples pass through the encoder's stages as
 * blocks, then packets, then pages, and finished pages go straight to the file. The calls must
 * keep their order: headers first, then the samples piece by piece, and one empty piece to end the
 * stream.
 */
#include "OggWriter.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr int kStreamSerial = 0x436c6f75; // any fixed value keeps output reproducible
// Samples handed over at a time. It is independent of the block sizes Vorbis picks for itself;
// being long, it matches the other argument of std::min.
constexpr long kBlock = 4096;

// Owns the encoder state for one file.
class Encoder {
public:
    Encoder(int sampleRate, float quality)
    {
        vorbis_info_init(&m_info);
        if (vorbis_encode_init_vbr(&m_info, 1, sampleRate, quality) != 0) {
            // The destructor does not run when a constructor throws, so the one structure set up
            // so far is cleared by hand.
            vorbis_info_clear(&m_info);
            throw std::runtime_error("vorbis encoder refused its settings");
        }
        vorbis_comment_init(&m_comment);
        // Each step needs the earlier ones: the analysis state keeps a pointer to m_info, and the
        // block one to m_dsp.
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        ogg_stream_init(&m_stream, kStreamSerial);
    }
    // The library's structures point at each other and own memory; a copy would refer to the
    // original and free it twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder()
    {
        // Taken down in reverse, so that nothing is cleared while a later structure still refers
        // to it.
        ogg_stream_clear(&m_stream);
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_dsp);
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }

    void writeHeaders(std::ofstream& out)
    {
        ogg_packet id;
        ogg_packet comment;
        ogg_packet code;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &id, &comment, &code);
        ogg_stream_packetin(&m_stream, &id);
        ogg_stream_packetin(&m_stream, &comment);
        ogg_stream_packetin(&m_stream, &code);
        // The headers end on a page of their own, as players expect.
        ogg_page page;
        // Flushing forces out a page that is not yet full, where ogg_stream_pageout would wait for
        // more data.
        while (ogg_stream_flush(&m_stream, &page) != 0) {
            writePage(out, page);
        }
    }

    // An empty span ends the stream.
    void writeSamples(std::ofstream& out, const float* samples, long count)
    {
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i) {
                buffer[0][i] = samples[i];
            }
        }
        // A count of zero marks the end of the input, so no samples may follow it. The drain after
        // it then brings out what the encoder still held back.
        vorbis_analysis_wrote(&m_dsp, static_cast<int>(count));
        drain(out);
    }

private:
    static void writePage(std::ofstream& out, const ogg_page& page)
    {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    // The loops are nested because no stage maps one to one: a block may give no packet or
    // several, and a packet may fill no page or several. What does not fill a page waits in
    // m_stream for the next call; the packet that ends the stream releases the last, partly filled
    // page.
    void drain(std::ofstream& out)
    {
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            // No packet is asked for here, because it comes from the bitrate stage below.
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) != 0) {
                ogg_stream_packetin(&m_stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&m_stream, &page) != 0) {
                    writePage(out, page);
                }
            }
        }
    }

    vorbis_info m_info;
    vorbis_comment m_comment;
    vorbis_dsp_state m_dsp;
    vorbis_block m_block;
    ogg_stream_state m_stream;
};

} // namespace

void writeOggVorbis(const std::vector<float>& samples, int sampleRate, float quality, const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        throw std::runtime_error("cannot open " + path.string());
    }
    Encoder encoder(sampleRate, quality);
    encoder.writeHeaders(out);
    const long total = static_cast<long>(samples.size());
    for (long done = 0; done < total; done += kBlock) {
        // The last piece may be shorter: 10000 samples go in as 4096, 4096 and 1808. With no
        // samples at all the loop is skipped and the stream is just opened and ended.
        encoder.writeSamples(out, samples.data() + done, std::min(kBlock, total - done));
    }
    encoder.writeSamples(out, nullptr, 0);
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace assetgen
