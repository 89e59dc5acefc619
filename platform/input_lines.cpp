#include "platform/input_lines.h"

namespace keyloom {
namespace {

InputLine Outcome(InputStatus status) {
    InputLine line;
    line.status = status;
    return line;
}

void DropCarriageReturn(std::string& text) {
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
}

}  // namespace

InputLine ReadLineOfBytes(const std::function<ByteRead(char&)>& nextByte, std::size_t limit) {
    InputLine line = Outcome(InputStatus::Line);
    for (;;) {
        char byte = 0;
        switch (nextByte(byte)) {
            case ByteRead::Failed:
                return Outcome(InputStatus::Unreadable);
            case ByteRead::End:
                if (line.text.empty()) {
                    return Outcome(InputStatus::End);
                }
                DropCarriageReturn(line.text);
                return line;
            case ByteRead::Byte:
                break;
        }
        if (byte == '\n') {
            DropCarriageReturn(line.text);
            line.endedByLineEnd = true;
            return line;
        }
        // A CR may still turn out to belong to the line end, so it may go one byte over.
        if (line.text.size() >= limit && !(line.text.size() == limit && byte == '\r')) {
            return Outcome(InputStatus::TooLong);
        }
        line.text += byte;
    }
}

}  // namespace keyloom
