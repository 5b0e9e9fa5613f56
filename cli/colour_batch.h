#pragma once

#include "code_writer.h"
#include "helper_thread.h"
#include "output_buffer.h"
#include "print_condition.h"
#include "printed_colour.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

// Turns ink mixes into answers, in input order. The screen formula answers at
// once, from a table of every (black, ink) pair. Printed colours are gathered
// into a batch, which goes through the print library on two cores when full.
class ColourBatch
{
  public:
    static constexpr std::size_t kCapacity = 1 << 14;

    ColourBatch(bool safeColors, std::optional<PrintCondition> print, AnswerFormat format,
                OutputBuffer &output);

    void AddUsable(InkMix mix)
    {
        if (!print_) {
            const std::uint8_t *row = screenChannel_[mix.k];
            Write({row[mix.c], row[mix.m], row[mix.y]});
            return;
        }
        batch_->Add(mix, true);
        if (batch_->size == kCapacity)
            Flush();
    }
    void AddUnusable()
    {
        if (!print_) {
            output_.Commit(WritePlaceholder(output_.Reserve(OutputBuffer::kReserveLimit)));
            return;
        }
        batch_->Add({}, false);
        if (batch_->size == kCapacity)
            Flush();
    }
    // Converts and writes all that has been gathered.
    void Flush();

  private:
    void Write(Rgb8 colour)
    {
        char *out = output_.Reserve(OutputBuffer::kReserveLimit);
        if (safeColors_)
            colour = {safeLevel_[colour.r], safeLevel_[colour.g], safeLevel_[colour.b]};
        output_.Commit(format_ == AnswerFormat::Code ? WriteCode(out, colour)
                                                     : WriteRgb(out, colour));
    }
    struct PrintBatch
    {
        std::size_t size = 0;
        std::unique_ptr<InkMix[]> mixes{new InkMix[kCapacity]};
        std::unique_ptr<bool[]> usable{new bool[kCapacity]};
        std::unique_ptr<Rgb8[]> colours{new Rgb8[kCapacity]};

        void Add(InkMix mix, bool isUsable)
        {
            mixes[size] = mix;
            usable[size++] = isUsable;
        }
    };

    void ConvertBatch();

    bool safeColors_;
    std::optional<PrintCondition> print_;
    AnswerFormat format_;
    OutputBuffer &output_;
    std::uint8_t screenChannel_[101][101]; // [k][ink]
    std::uint8_t safeLevel_[256];
    std::unique_ptr<PrintBatch> batch_;
    std::unique_ptr<HelperThread> helper_; // on machines with more than one core
};
