"""Gallery pictures: architecture drawn from simple geometry with sky, haze,
light and shadow. The disc picture is a view up into a coffered dome, centred
so that the disc's hole falls into the open oculus; the case picture is an
avenue between two colonnades whose vanishing point sits behind the spine."""

import math

from PIL import Image, ImageDraw, ImageFilter

import raster

STONE_LIGHT = (0xE4, 0xD6, 0xBF)
STONE = (0xC2, 0xB2, 0x98)
STONE_DARK = (0x7A, 0x6D, 0x5B)
STONE_DEEP = (0x4A, 0x41, 0x37)
SKY_TOP = (0x2C, 0x5A, 0x96)
SKY_HORIZON = (0xF6, 0xC8, 0x8E)
SUN = (0xFF, 0xE7, 0xB8)


def _sector(cx, cy, r0, r1, a0, a1, steps=10):
    pts = []
    for k in range(steps + 1):
        a = a0 + (a1 - a0) * k / steps
        pts.append((cx + r1 * math.cos(a), cy + r1 * math.sin(a)))
    for k in range(steps, -1, -1):
        a = a0 + (a1 - a0) * k / steps
        pts.append((cx + r0 * math.cos(a), cy + r0 * math.sin(a)))
    return pts


def _blurred_ellipse(size, box, blur, scale=4):
    """A soft L spot, drawn small and blurred for speed."""
    w, h = size
    small = Image.new("L", (max(1, w // scale), max(1, h // scale)), 0)
    ImageDraw.Draw(small).ellipse([v / scale for v in box], fill=255)
    small = small.filter(ImageFilter.GaussianBlur(blur / scale))
    return small.resize((w, h), Image.BILINEAR)


def dome(size=709):
    """Looking up into a coffered dome towards its oculus."""
    ss = 2
    n = size * ss
    c = n / 2
    img = Image.new("RGB", (n, n), STONE_DARK)
    d = ImageDraw.Draw(img)
    light = math.radians(-135)  # the sunlit side: upper left

    def lit(a, base, amount):
        k = 0.5 + 0.5 * math.cos(a - light)
        return raster.mix(raster.mix(base, STONE_DEEP, amount), raster.mix(base, STONE_LIGHT,
                                                                            amount), k)

    # The drum below the dome: pilasters and dark niches, converging upwards.
    bays = 16
    for k in range(bays):
        a0 = 2 * math.pi * k / bays
        a1 = 2 * math.pi * (k + 1) / bays
        am = (a0 + a1) / 2
        d.polygon(_sector(c, c, 0.93 * c, 1.5 * c, a0, a1), fill=lit(am, STONE, 0.55))
        d.polygon(_sector(c, c, 1.0 * c, 1.5 * c, a0 + 0.07, a1 - 0.07),
                  fill=lit(am + 0.6, STONE_DARK, 0.5))
        d.polygon(_sector(c, c, 1.04 * c, 1.5 * c, a0 + 0.11, a1 - 0.11),
                  fill=raster.mix(STONE_DEEP, (0x2A, 0x24, 0x1E), 0.5))
    # Cornice rings at the foot of the dome.
    for r, colour in ((0.935, STONE_DEEP), (0.92, STONE_LIGHT), (0.895, STONE),
                      (0.885, STONE_DARK)):
        d.ellipse([c - r * c, c - r * c, c + r * c, c + r * c], fill=colour)

    # Coffers: five rings shrinking towards the oculus, each coffer stepped in.
    r_out, r_in = 0.88 * c, 0.27 * c
    rings, per_ring = 5, 28
    radii = [r_in * (r_out / r_in) ** (k / rings) for k in range(rings + 1)]
    d.ellipse([c - r_out, c - r_out, c + r_out, c + r_out], fill=STONE)
    for k in range(rings):
        r0, r1 = radii[k], radii[k + 1]
        band = r1 - r0
        for j in range(per_ring):
            a0 = 2 * math.pi * (j + 0.5 * (k % 2)) / per_ring
            a1 = a0 + 2 * math.pi / per_ring
            am = (a0 + a1) / 2
            span = a1 - a0
            frame = 0.11
            for step, (shade, amount) in enumerate(((STONE, 0.35), (STONE_DARK, 0.45),
                                                    (STONE, 0.4), (STONE_LIGHT, 0.3))):
                inset = frame + step * 0.09
                # Each step of the recess moves away from the light: its lit wall
                # shows on the far side.
                shift = step * 0.012 * band / max(1.0, r1) * 8
                rr0 = r0 + band * inset
                rr1 = r1 - band * inset * 0.8
                aa0 = a0 + span * inset + shift * math.sin(am - light)
                aa1 = a1 - span * inset + shift * math.sin(am - light)
                if rr1 <= rr0 or aa1 <= aa0:
                    continue
                d.polygon(_sector(c, c, rr0, rr1, aa0, aa1, 8), fill=lit(am + step, shade,
                                                                          amount))
    # Oculus rim and sky.
    ro = 0.235 * c
    d.ellipse([c - r_in, c - r_in, c + r_in, c + r_in], fill=STONE_LIGHT)
    d.ellipse([c - ro * 1.06, c - ro * 1.06, c + ro * 1.06, c + ro * 1.06], fill=STONE_DARK)
    sky = raster.radial(n, n, c - ro * 0.3, c - ro * 0.3, ro * 1.3, (0xD6, 0xEE, 0xFF),
                        (0x3C, 0x7C, 0xC8))
    clouds = _blurred_ellipse((n, n), [c - ro * 0.9, c + ro * 0.05, c + ro * 0.2, c + ro * 0.45],
                              ro * 0.25)
    sky = Image.composite(Image.new("RGB", (n, n), (0xFA, 0xFC, 0xFF)), sky,
                          clouds.point(lambda v: v * 200 // 255))
    hole = Image.new("L", (n, n), 0)
    ImageDraw.Draw(hole).ellipse([c - ro, c - ro, c + ro, c + ro], fill=255)
    img.paste(sky, (0, 0), hole)

    # The sunbeam falling from the oculus onto the upper left of the dome.
    beam = _blurred_ellipse((n, n), [c - 0.95 * c, c - 0.92 * c, c - 0.05 * c, c - 0.12 * c],
                            0.12 * c)
    warm = Image.new("RGB", (n, n), SUN)
    img = Image.composite(warm, img, beam.point(lambda v: v * 130 // 255))
    # Depth: darker towards the rim of the view.
    shade = raster.radial(n, n, c, c, 1.05 * c, (0, 0, 0), (255, 255, 255), power=1.6)
    img = Image.composite(Image.new("RGB", (n, n), (0x1E, 0x19, 0x14)), img,
                          shade.convert("L").point(lambda v: v * 150 // 255))
    return img.resize((size, size), Image.LANCZOS)


class _Camera:
    def __init__(self, w, h, f, vx, vy, eye):
        self.w, self.h, self.f, self.vx, self.vy, self.eye = w, h, f, vx, vy, eye

    def p(self, x, y, z):
        return (self.vx + self.f * x / z, self.vy - self.f * (y - self.eye) / z)


def _haze(colour, z, far=70.0):
    return raster.mix(colour, SKY_HORIZON, 1 - math.exp(-z / far))


def colonnade(w=1594, h=1063):
    """An avenue between two sunlit colonnades at the end of the day."""
    ss = 2
    W, H = w * ss, h * ss
    cam = _Camera(W, H, 1100 * ss, 0.5 * W, 0.6 * H, 1.7)
    img = raster.vgradient(W, H, [(0.0, SKY_TOP), (0.45, (0x7E, 0xA3, 0xC9)),
                                  (0.6, SKY_HORIZON), (1.0, SKY_HORIZON)])
    sun = raster.radial(W, H, 0.2 * W, 0.56 * H, 0.45 * W, (255, 255, 255), (0, 0, 0), power=1.4)
    img = Image.composite(Image.new("RGB", (W, H), SUN), img,
                          sun.convert("L").point(lambda v: v * 200 // 255))
    d = ImageDraw.Draw(img)

    # A temple far down the avenue, lost in the haze.
    tz = 150.0
    facade = [cam.p(-7, -1.7, tz), cam.p(7, -1.7, tz), cam.p(7, 6.5, tz), cam.p(-7, 6.5, tz)]
    d.polygon(facade, fill=_haze(STONE, tz, 45))
    d.polygon([cam.p(-7.6, 6.5, tz), cam.p(7.6, 6.5, tz), cam.p(0, 10.5, tz)],
              fill=_haze(STONE_LIGHT, tz, 45))
    for k in range(6):
        x = -5.8 + k * 2.32
        d.rectangle([cam.p(x - 0.35, 6.2, tz)[0], cam.p(x, 6.2, tz)[1],
                     cam.p(x + 0.35, -1.4, tz)[0], cam.p(x, -1.4, tz)[1]],
                    fill=_haze(STONE_DARK, tz, 45))

    # The plaza: travertine slabs in perspective.
    horizon = cam.vy
    d.rectangle([0, horizon, W, H], fill=(0xD8, 0xC4, 0xA2))
    for z in [1.2 * 1.16 ** k for k in range(40)]:
        y = horizon + cam.f * cam.eye / z
        d.line([(0, y), (W, y)], fill=_haze((0xB9, 0xA4, 0x84), z, 60), width=max(1, int(6 / z)))
    for x in range(-40, 41, 3):
        near = (cam.vx + cam.f * x / 0.8, horizon + cam.f * cam.eye / 0.8)
        d.line([near, (cam.vx, horizon)], fill=(0xBE, 0xA9, 0x88), width=2)
    haze = raster.vgradient(W, H, [(0.0, (0, 0, 0)), (0.6, (255, 255, 255)),
                                   (0.75, (0, 0, 0)), (1.0, (0, 0, 0))]).convert("L")
    img = Image.composite(Image.new("RGB", (W, H), SKY_HORIZON), img,
                          haze.point(lambda v: v * 150 // 255))
    d = ImageDraw.Draw(img, "RGBA")

    sun_dir = (0.85, -0.55)
    col_r, top_y, base_y = 0.45, 5.8, -1.7
    sides = [(4.2, 7.6), (-6.2, -9.8)]
    zs = [5.0 + 4.4 * k for k in range(24)]

    # Back walls of both porticoes, in shade.
    for x, back in sides:
        for z0, z1 in zip(zs, zs[1:]):
            zm = (z0 + z1) / 2
            colour = _haze(raster.mix(STONE_DARK, STONE_DEEP, 0.3), zm, 55)
            d.polygon([cam.p(back, base_y, z0), cam.p(back, top_y, z0), cam.p(back, top_y, z1),
                       cam.p(back, base_y, z1)], fill=colour)
    # Column shadows across the plaza.
    length = 11.0
    for x, _ in sides:
        for z in zs:
            pts = [(x - col_r, z), (x + col_r, z), (x + col_r + sun_dir[0] * length,
                                                    z + sun_dir[1] * length),
                   (x - col_r + sun_dir[0] * length, z + sun_dir[1] * length)]
            if min(p[1] for p in pts) < 0.9:
                continue
            d.polygon([cam.p(px, base_y, pz) for px, pz in pts], fill=(0x5A, 0x47, 0x36, 95))

    # Columns, far to near, then the entablature they carry.
    for x, back in sides:
        for z in reversed(zs):
            _column(img, cam, x, z, col_r, base_y, top_y, x < 0)
        zf, zn = zs[-1], zs[0] - 1.2
        d = ImageDraw.Draw(img, "RGBA")
        front = x - 0.7 if x > 0 else x + 0.7
        face = _haze(STONE_LIGHT if x < 0 else STONE, 30, 80)
        d.polygon([cam.p(front, top_y, zn), cam.p(front, top_y + 1.5, zn),
                   cam.p(front, top_y + 1.5, zf), cam.p(front, top_y, zf)], fill=face)
        d.polygon([cam.p(front, top_y, zn), cam.p(back, top_y, zn), cam.p(back, top_y, zf),
                   cam.p(front, top_y, zf)], fill=_haze(STONE_DARK, 25, 80))
        d.polygon([cam.p(front, top_y + 1.5, zn), cam.p(front, top_y + 1.75, zn),
                   cam.p(front, top_y + 1.75, zf), cam.p(front, top_y + 1.5, zf)],
                  fill=_haze(STONE_LIGHT, 20, 80))
        d.polygon([cam.p(front, top_y, zn), cam.p(front, top_y + 1.75, zn),
                   cam.p(back, top_y + 1.75, zn), cam.p(back, top_y, zn)],
                  fill=_haze(STONE_LIGHT if x < 0 else STONE_DARK, 10, 80))
    img = img.filter(ImageFilter.SMOOTH)
    vignette = raster.radial(W, H, W / 2, H * 0.55, 0.75 * W, (0, 0, 0), (255, 255, 255), 1.8)
    img = Image.composite(Image.new("RGB", (W, H), (0x1D, 0x16, 0x10)), img,
                          vignette.convert("L").point(lambda v: v * 120 // 255))
    return img.resize((w, h), Image.LANCZOS)


def _column(img, cam, x, z, r, base_y, top_y, sunlit_left):
    """A fluted column: a shaded shaft with base and capital."""
    left, bottom = cam.p(x - r, base_y, z)
    right, top = cam.p(x + r, top_y, z)
    if right < 0 or left > img.width or z <= 0.5:
        return
    cw = max(2, int(right - left))
    ch = max(2, int(bottom - top))
    lit_c = _haze(STONE_LIGHT, z, 70)
    mid_c = _haze(STONE, z, 70)
    dark_c = _haze(STONE_DEEP, z, 70)
    stops = [(0.0, dark_c), (0.25, lit_c), (0.5, mid_c), (1.0, dark_c)] if sunlit_left else \
        [(0.0, mid_c), (0.55, lit_c), (0.8, mid_c), (1.0, dark_c)]
    shaft = raster.hgradient(cw, ch, stops)
    if cw > 24:
        sd = ImageDraw.Draw(shaft)
        for k in range(1, 10):
            fx = int(cw * (0.5 - 0.5 * math.cos(math.pi * k / 10)))
            sd.line([(fx, 0), (fx, ch)], fill=raster.mix(dark_c, mid_c, 0.4),
                    width=max(1, cw // 60))
    img.paste(shaft, (int(left), int(top)))
    d = ImageDraw.Draw(img)
    cap_h = (top_y - base_y) * 0.06 * cam.f / z
    d.rectangle([left - cw * 0.18, top - cap_h, right + cw * 0.18, top + cap_h * 0.2], fill=mid_c)
    d.rectangle([left - cw * 0.24, top - cap_h * 1.6, right + cw * 0.24, top - cap_h],
                fill=lit_c)
    d.rectangle([left - cw * 0.2, bottom - cap_h * 0.8, right + cw * 0.2, bottom], fill=mid_c)


def arch(size=192):
    """A single arch with the sky and a distant city beyond it."""
    img = raster.vgradient(size, size, [(0.0, SKY_TOP), (0.7, SKY_HORIZON), (1.0, SKY_HORIZON)])
    d = ImageDraw.Draw(img)
    for k in range(9):
        x = k * size / 8
        top = size * (0.7 - 0.06 * ((k * 37) % 5) / 4)
        d.rectangle([x, top, x + size / 10, size * 0.75], fill=(0x9D, 0x8B, 0x7D))
    d.rectangle([0, size * 0.75, size, size], fill=(0xC9, 0xB3, 0x8F))
    wall = Image.new("L", (size, size), 255)
    wd = ImageDraw.Draw(wall)
    ow, top = size * 0.3, size * 0.28
    wd.rectangle([size / 2 - ow, top + ow, size / 2 + ow, size], fill=0)
    wd.ellipse([size / 2 - ow, top, size / 2 + ow, top + 2 * ow], fill=0)
    stone = raster.hgradient(size, size, [(0.0, STONE_LIGHT), (1.0, STONE_DARK)])
    sd = ImageDraw.Draw(stone)
    for y in range(0, size, 12):
        sd.line([(0, y), (size, y)], fill=STONE_DARK)
    img.paste(stone, (0, 0), wall)
    d = ImageDraw.Draw(img)
    d.arc([size / 2 - ow, top, size / 2 + ow, top + 2 * ow], 180, 360, fill=STONE_DEEP, width=6)
    return img


def temple(size=192):
    """A temple front: steps, columns and pediment against the sky."""
    img = raster.vgradient(size, size, [(0.0, SKY_TOP), (0.8, SKY_HORIZON), (1.0, SKY_HORIZON)])
    d = ImageDraw.Draw(img)
    s = size / 192
    d.rectangle([0, 160 * s, size, size], fill=(0xC9, 0xB3, 0x8F))
    for k in range(3):
        d.rectangle([(26 - 6 * k) * s, (150 + 6 * k) * s, (166 + 6 * k) * s, (156 + 6 * k) * s],
                    fill=STONE_LIGHT if k % 2 == 0 else STONE)
    d.rectangle([30 * s, 74 * s, 162 * s, 86 * s], fill=STONE)
    d.polygon([(24 * s, 74 * s), (168 * s, 74 * s), (96 * s, 40 * s)], fill=STONE_LIGHT)
    d.polygon([(38 * s, 70 * s), (154 * s, 70 * s), (96 * s, 48 * s)], fill=STONE)
    for k in range(6):
        x = (38 + k * 23) * s
        col = raster.hgradient(int(12 * s), int(64 * s),
                               [(0.0, STONE_LIGHT), (0.6, STONE), (1.0, STONE_DARK)])
        img.paste(col, (int(x), int(86 * s)))
    return img
