#include "colour_batch.h"

#include "channels.h"

#include <cstring>

ColourBatch::ColourBatch(bool safeColors, std::optional<PrintCondition> print,
                         AnswerFormat format, std::string title, OutputBuffer &output)
    : safeColors_(safeColors), print_(print), format_(format), title_(AnswerLine(title)),
      output_(output)
{
    for (std::int32_t k = 0; k <= 100; ++k)
        for (std::int32_t ink = 0; ink <= 100; ++ink)
            screenChannel_[k][ink] = static_cast<std::uint8_t>(ChannelFromPercents(k, ink));
    for (std::int32_t v = 0; v < 256; ++v) {
        std::int32_t level = v;
        SnapToSafe(level);
        safeLevel_[v] = static_cast<std::uint8_t>(level);
    }
    if (print) // loads the profile now, so that a fault shows before a thread starts
        PrintedColours(*print, nullptr, nullptr, 0);
}

ColourBatch::~ColourBatch()
{
    WaitForHelper();
}

void ColourBatch::WaitForHelper()
{
    if (helperAnswering_) {
        helper_.Get()->Wait();
        helperAnswering_ = false;
    }
}

void ColourBatch::HandOver()
{
    HelperThread *helper = print_ ? nullptr : helper_.Get();
    if (!helper) {
        AnswerAll(*filling_);
        return;
    }
    WaitForHelper(); // the batch before has been written
    std::swap(filling_, answering_);
    helper->Start([this] { AnswerAll(*answering_); });
    helperAnswering_ = true;
}

void ColourBatch::Flush()
{
    WaitForHelper();
    AnswerAll(*filling_);
}

// Half of the transform on the helper, half here; a few colours are not worth
// a second thread.
void ColourBatch::ConvertPrinted(Batch &batch)
{
    HelperThread *helper = batch.size >= 1024 ? helper_.Get() : nullptr;
    const std::size_t half = helper ? batch.size / 2 : 0;
    if (half != 0)
        helper->Start([&] {
            PrintedColours(*print_, &batch.mixes[half], &batch.colours[half], batch.size - half);
        });
    PrintedColours(*print_, &batch.mixes[0], &batch.colours[0], half != 0 ? half : batch.size);
    if (half != 0)
        helper->Wait();
}

std::size_t ColourBatch::WriteOther(char *out, Answer answer) const
{
    switch (answer) {
    case Answer::Empty:
        *out = '\n';
        return 1;
    case Answer::Title:
        std::memcpy(out, title_.data(), title_.size());
        return title_.size();
    default:
        return WritePlaceholder(out);
    }
}

void ColourBatch::AnswerAll(Batch &batch)
{
    if (print_) {
        ConvertPrinted(batch);
    } else {
        for (std::size_t i = 0; i < batch.size; ++i) {
            const InkMix mix = batch.mixes[i];
            const std::uint8_t *row = screenChannel_[mix.k];
            batch.colours[i] = {row[mix.c], row[mix.m], row[mix.y]};
        }
    }
    for (std::size_t i = 0; i < batch.size; ++i) {
        char *out = output_.Reserve(OutputBuffer::kReserveLimit);
        if (batch.answers[i] != Answer::Colour) {
            output_.Commit(WriteOther(out, batch.answers[i]));
            continue;
        }
        Rgb8 colour = batch.colours[i];
        if (safeColors_)
            colour = {safeLevel_[colour.r], safeLevel_[colour.g], safeLevel_[colour.b]};
        output_.Commit(format_ == AnswerFormat::Code ? WriteCode(out, colour)
                                                     : WriteRgb(out, colour));
    }
    batch.size = 0;
}
