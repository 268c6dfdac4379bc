#pragma once

namespace oxa {

// How the JSON reader takes dates on this thread. Stored records hold a number or ISO 8601 text;
// the service's bodies, and the caches that mirror them, hold only text, read by
// parseServiceDate: a number fails there, and so does a text no rule reads ("Invalid date: "
// and the text). The coach contract holds only RFC 3339 date-times (parseRFC3339); anything else
// fails with "Not an RFC 3339 date-time: " and the text.
enum class DateDecodingStrategy { numberOrText, serviceText, rfc3339Text };

// Sets the strategy for its lifetime and restores the previous one after.
class ScopedDateDecoding {
public:
    explicit ScopedDateDecoding(DateDecodingStrategy strategy);
    ~ScopedDateDecoding();
    ScopedDateDecoding(const ScopedDateDecoding&) = delete;
    ScopedDateDecoding& operator=(const ScopedDateDecoding&) = delete;

private:
    DateDecodingStrategy previous_;
};

} // namespace oxa
