// Any bytes given to the save stream reader: no crash, no undefined behaviour, and every stream it
// accepts is exactly the one the writer produces for the decoded text.
#include "platform/storage/SaveStream.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string value, error;
    if (!Engine::DecodeStringStream(bytes, value, &error, 1u << 20)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (Engine::EncodeStringStream(value) != bytes) std::abort();
    return 0;
}
