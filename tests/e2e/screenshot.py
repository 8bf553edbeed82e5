# A screenshot in binary PPM, as ImageMagick's import and grim write it, for the end-to-end
# runs' picture checks.


class Screenshot:
    def __init__(self, path):
        data = open(path, 'rb').read()
        fields, pos = [], 0
        while len(fields) < 4:  # P6, width, height, maximum value
            while data[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]

    # The colour at (x, y) as (red, green, blue).
    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    # True when the whole row y has this one colour.
    def row_is(self, y, colour):
        return self.pixels[3 * self.width * y:3 * self.width * (y + 1)] == bytes(colour) * self.width
