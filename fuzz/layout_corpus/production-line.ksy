# Every field the production line writes itself: each chip gets its own serial, its ROM code,
# the date and a checksum. Kaitai Struct's tools ignore the keys beginning with '-', so the same
# file still opens there. Program a run with
#   ds24b33-cli write --layout examples/production-line.ksy --serial-start 1000 image.hex
meta:
  id: production_record
  title: Production fields of a controller board
  endian: be
seq:
  - id: format
    type: u1
    valid: 1
    doc: Version of this layout.
  - id: model
    type: str
    size: 8
    encoding: ASCII
    doc: Model code, exactly eight characters.
instances:
  serial:
    pos: 0x1E0
    type: u4
    -production: serial
    doc: The board's serial number, most significant byte first.
  rom:
    pos: 0x1E4
    size: 8
    -production: rom
    doc: The chip's own ROM code, family code first, as the bus sends it.
  made_on:
    pos: 0x1EC
    size: 4
    -production: date
    doc: The day the board was programmed, BCD YYYYMMDD.
  crc:
    pos: 0x1FE
    type: u2le
    -production: crc16
    -range: [0x000, 0x1FD]
    doc: 1-Wire CRC-16, inverted, over everything before it.
