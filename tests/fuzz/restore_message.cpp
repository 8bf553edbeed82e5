// The restore request that another program sends over the local socket: only the number,
// optionally followed by a line end, asks the program to come back.
#include "support.h"

#include "app/restore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray message(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray code = QByteArray::number(RestoreCode);
    const QByteArray after = message.startsWith(code) ? message.mid(code.size()) : QByteArray();
    const bool request = isRestoreRequest(message);
    // A request is the number and at most a line end ...
    if (request)
        FUZZ_CHECK(message.startsWith(code) &&
                   (after.isEmpty() || after == "\n" || after == "\r\n" || after == "\r"));
    // ... and the number with LF, CR LF or nothing after it always is one.
    if (message.startsWith(code) && (after.isEmpty() || after == "\n" || after == "\r\n"))
        FUZZ_CHECK(request);
    // Whatever surrounds a request, it is judged as a whole message.
    FUZZ_CHECK(!isRestoreRequest(" " + message) && !isRestoreRequest(message + "x"));
    return 0;
}
