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
#include <string>

// Turns ink mixes into answers, in input order, a batch at a time, using two
// cores where there are two. The screen formula is a table of every (black,
// ink) pair, so the reading is most of the work: one batch is answered on
// the helper thread while the next is read. A printed colour costs far more
// than reading it, so each batch of those is split between both cores.
class ColourBatch
{
  public:
    static constexpr std::size_t kCapacity = 1 << 14;

    // `title` answers a header line (--header).
    ColourBatch(bool safeColors, std::optional<PrintCondition> print, AnswerFormat format,
                std::string title, OutputBuffer &output);
    ~ColourBatch();
    ColourBatch(const ColourBatch &) = delete;
    ColourBatch &operator=(const ColourBatch &) = delete;

    // A converted line is never named, so its number goes unused.
    void AddUsable(InkMix mix, std::uint64_t /*line*/ = 0) { Add(mix, Answer::Colour); }
    void AddUnusable() { Add({}, Answer::Placeholder); }
    void AddEmpty() { Add({}, Answer::Empty); }
    void AddTitle() { Add({}, Answer::Title); }
    // Answers all that has been added; the output holds it when this returns.
    void Flush();
    // Whether anything added has yet to reach the output buffer.
    bool Holding() const { return filling_->size != 0 || helperAnswering_; }

  private:
    enum class Answer : std::uint8_t
    {
        Colour,
        Placeholder,
        Empty,
        Title
    };
    struct Batch
    {
        std::size_t size = 0;
        std::unique_ptr<InkMix[]> mixes{new InkMix[kCapacity]};
        std::unique_ptr<Answer[]> answers{new Answer[kCapacity]};
        std::unique_ptr<Rgb8[]> colours{new Rgb8[kCapacity]};
    };

    void Add(InkMix mix, Answer answer)
    {
        Batch &batch = *filling_;
        batch.mixes[batch.size] = mix;
        batch.answers[batch.size++] = answer;
        if (batch.size == kCapacity)
            HandOver();
    }
    void HandOver();
    void WaitForHelper();
    void AnswerAll(Batch &batch);
    std::size_t WriteOther(char *out, Answer answer) const;
    void ConvertPrinted(Batch &batch);

    bool safeColors_;
    std::optional<PrintCondition> print_;
    AnswerFormat format_;
    std::string title_;
    OutputBuffer &output_;
    std::uint8_t screenChannel_[101][101]; // [k][ink]
    std::uint8_t safeLevel_[256];
    std::unique_ptr<Batch> filling_{new Batch}, answering_{new Batch};
    HelperOnDemand helper_;
    bool helperAnswering_ = false;
};
