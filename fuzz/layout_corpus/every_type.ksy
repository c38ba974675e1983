meta: {id: every_type, endian: be, encoding: UTF-8}
enums: {k: {0: off, 1: {id: on, doc: x}}}
seq:
  - {id: a, type: u1, enum: k, valid: {any-of: [k::on, 0]}}
  - {id: b, type: s2le, valid: {min: -3, max: 0x10}}
  - {id: c, type: f8, valid: {min: 0.5}}
  - {id: d, type: str, size: 3, valid: abc}
  - {id: e, type: strz, size: 5, encoding: CP1251}
  - {id: f, contents: [0x23, "Z", 1]}
  - {id: g, type: u4, repeat: expr, repeat-expr: 2}
instances:
  serial: {pos: 0x100, type: strz, size: 8, encoding: ASCII}
  num: {pos: 0x110, type: u4le, -production: serial, -encoding: bcd}
  rom: {pos: 0x120, size: 8, -production: rom}
  day: {pos: 0x128, type: u4be, -production: date}
  crc: {pos: 0x1FE, type: u2le, -production: crc16, -range: [0, 0x1FD]}
