// libFuzzer target for the layout reader. Whatever the file holds, the reader either refuses it
// with a place and a sentence or gives a layout whose fields all lie inside the memory, apart
// from each other; and such a layout decodes any memory and writes any of its values back into
// bytes of the field's own size, without a crash.

#include "layout_reader.h"
#include "layout_values.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "layout invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const LayoutReadResult result = readLayout(text, QStringLiteral("fuzz.ksy"));
    if (!result.layout) {
        require(!result.error.message.isEmpty(), "a refusal without a sentence");
        require(result.error.line >= 0 && result.error.column >= 0,
                "a refusal at a negative place");
        return 0;
    }
    const Layout &layout = *result.layout;
    require(!layout.fields.isEmpty(), "a layout without fields");
    QByteArray usedBy(512, '\0');
    for (const LayoutField &field : layout.fields) {
        require(field.address >= 0 && field.size() >= 1 && field.last() < 512,
                "field outside the memory");
        for (int a = field.address; a <= field.last(); ++a) {
            require(usedBy[a] == 0, "two fields over one byte");
            usedBy[a] = 1;
        }
    }
    // The input's own bytes as the memory, so that the values vary with it.
    const QByteArray memory = text.left(512).leftJustified(512, '\xA5');
    (void)layoutJson(layout, memory);
    (void)layout.chipFields().fault();
    for (const LayoutField &field : layout.fields) {
        const FieldValue value = decodeField(layout, field, memory);
        QString error;
        const std::optional<QByteArray> bytes =
            encodeFieldText(layout, field, fieldValueText(layout, field, value), error);
        require(bytes ? bytes->size() == field.size() : !error.isEmpty(),
                "an encoded value of the wrong size, or a refusal without a reason");
    }
    return 0;
}
