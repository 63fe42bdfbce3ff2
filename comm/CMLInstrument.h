#pragma once
// The instrument: which kind of logger is connected (or wrote the open file), its
// channels and their names. Everything that depends on the model asks this object.

#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

enum InstrumentKind : int {
    kKindKX420 = 0,  // temperature and relative humidity
    kKindKX430 = 1,  // internal and external temperature
    kKindUnused = 2, // never assigned; treated like kind 0
    kKindKX410 = 3,  // three channels: internal temperature, humidity, external temperature
    kKindKX440 = 4,  // internal and external temperature
};

class CMLInstrument {
  public:
    CMLInstrument() = default;
    virtual ~CMLInstrument() = default;

    // The instrument for a model text as the logger sends it. recognized is false when the
    // text holds no "KX" at all (the caller tells the user; the instrument is then a KX420).
    static CMLInstrument FromModelText(std::string_view modelText, bool* recognized = nullptr);

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetKind() const { return kind_; }
    int GetProbeCount() const { return static_cast<int>(probeDescriptions_.size()); }
    const std::vector<std::string>& GetProbeDescriptions() const { return probeDescriptions_; }
    int GetChannelCount() const { return static_cast<int>(channelNames_.size()); }
    const std::vector<std::string>& GetChannelNames() const { return channelNames_; }
    // Channel descriptions given by the user take the place of the names, channel by
    // channel; the channel count stays the model's, so extra descriptions are ignored and
    // channels without one (or with an empty one) keep their name.
    void SetChannelNames(const std::vector<std::string>& names);

  private:
    void SetKind(int kind);

    std::string name_;
    int kind_ = kKindKX420;
    std::vector<std::string> probeDescriptions_;
    std::vector<std::string> channelNames_;
};

} // namespace qv7
