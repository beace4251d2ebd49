from lib import *

def garland_shapes(w=714, h=41, swags=4, per=6, top=4.0, sag=10.0, flag_w=21.0, flag_h=24.0):
    cols = [RED, GOLD, DBLUE, GREEN, PURPLE, ORANGE]
    span = w / swags
    b = ''
    def rope_y(x):
        t = (x % span) / span
        return top + sag * 4 * t * (1 - t)
    # pennants first, the rope over them
    k = 0
    for s in range(swags):
        for i in range(per):
            cx = s * span + span * (i + 0.5) / per
            x0, x1 = cx - flag_w / 2, cx + flag_w / 2
            y0, y1 = rope_y(x0 + 0.01), rope_y(x1 - 0.01)
            tipx, tipy = cx, (y0 + y1) / 2 + flag_h
            c = cols[k % len(cols)]
            b += poly([(x0, y0), (x1, y1), (tipx, tipy)], c)
            # a lighter fold along the left edge
            b += poly([(x0, y0), (x0 + 4, y0 + 0.2 * (y1 - y0)), (tipx, tipy)], '#FFFFFF" fill-opacity="0.25')
            k += 1
    d = ''
    for s in range(swags):
        x0, x1 = s * span, (s + 1) * span
        d += 'M%s %s Q%s %s %s %s ' % (fmt(x0), fmt(top), fmt((x0 + x1) / 2), fmt(top + 2 * sag), fmt(x1), fmt(top))
    b += path(d, stroke=DBROWN, sw=1.6)
    for s in range(swags + 1):
        x = min(max(s * span, 3), w - 3)
        b += circle(x, top, 3, GOLD) + circle(x, top, 1.2, ORANGE)
    return b

def garland():
    CUR[0] = 'screen512.svg'
    return svg('screen512.svg', 714, 41, garland_shapes(), 'garland of little flags under the balloons')

if __name__ == '__main__':
    garland()
