#include "colour_batch.h"

#include "channels.h"

#include <thread>

ColourBatch::ColourBatch(bool safeColors, std::optional<PrintCondition> print,
                         AnswerFormat format, OutputBuffer &output)
    : safeColors_(safeColors), print_(print), format_(format), output_(output),
      batch_(print ? new PrintBatch : nullptr)
{
    if (print) {
        // Loads the profile now, so that a fault shows before a thread starts.
        PrintedColours(*print, nullptr, nullptr, 0);
        if (std::thread::hardware_concurrency() > 1)
            helper_ = std::make_unique<HelperThread>();
    }
    for (std::int32_t k = 0; k <= 100; ++k)
        for (std::int32_t ink = 0; ink <= 100; ++ink)
            screenChannel_[k][ink] = static_cast<std::uint8_t>(ChannelFromPercents(k, ink));
    for (std::int32_t v = 0; v < 256; ++v) {
        std::int32_t level = v;
        SnapToSafe(level);
        safeLevel_[v] = static_cast<std::uint8_t>(level);
    }
}

// The transform is most of the work: half of it goes to the helper.
void ColourBatch::ConvertBatch()
{
    PrintBatch &batch = *batch_;
    const std::size_t half = helper_ ? batch.size / 2 : 0;
    if (half != 0)
        helper_->Start([&] {
            PrintedColours(*print_, &batch.mixes[half], &batch.colours[half], batch.size - half);
        });
    PrintedColours(*print_, &batch.mixes[0], &batch.colours[0], half != 0 ? half : batch.size);
    if (half != 0)
        helper_->Wait();
}

void ColourBatch::Flush()
{
    if (!print_ || batch_->size == 0)
        return;
    ConvertBatch();
    PrintBatch &batch = *batch_;
    for (std::size_t i = 0; i < batch.size; ++i) {
        if (batch.usable[i])
            Write(batch.colours[i]);
        else
            output_.Commit(WritePlaceholder(output_.Reserve(OutputBuffer::kReserveLimit)));
    }
    batch.size = 0;
}
