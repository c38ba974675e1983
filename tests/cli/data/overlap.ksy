meta: {id: overlap}
seq:
  - id: a
    size: 4
instances:
  b: {pos: 3, size: 2}
