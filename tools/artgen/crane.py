from lib import *
HAZ = '#292F33'

def trolley_shapes(frame):
    # drawn in the 113 x 59 area whose top-left is (5, 5) of the 122 x 69 picture
    b = ''
    # wheels gripping the rail just above the picture
    for u in (22, 92):
        b += rect(u - 7, 0, 14, 8, GREY3)
        b += path('M%s 0 A7 7 0 0 0 %s 0 Z' % (fmt(u - 7), fmt(u + 7)), BLACK)
        b += circle(u, 0.5, 2.2, GREY2)
    # trolley frame
    b += rrect(2, 6, 109, 20, 4, DBROWN)
    b += rrect(3, 7, 107, 18, 3, YELLOW)
    b += rect(3, 7, 107, 4, '#FFE8B6')
    # hazard stripes along the bottom edge
    stripes = ''
    for i in range(-1, 16):
        x = 3 + i * 8
        pts = clip_x([(x, 25), (x + 4, 25), (x + 8, 20), (x + 4, 20)], 3, 110)
        if len(pts) >= 3: stripes += poly(pts, HAZ)
    b += rect(3, 20, 107, 5, YELLOW) + g(stripes, extra='')
    b += rrect(1.5, 19, 2.5, 7, 1, DBROWN) + rrect(109, 19, 2.5, 7, 1, DBROWN)
    # beacon lamp on top, blinking between the two frames
    on = frame == 0
    b += rect(52, 3, 9, 4, GREY3)
    b += path('M52.5 4 A4 4 0 0 1 60.5 4 Z', ORANGE if on else '#C8A27A')
    if on:
        b += path('M48 -0.5 L50.5 1.5 M65 -0.5 L62.5 1.5', stroke=ORANGE, sw=1.2)
    # driver's cab hanging under the left end
    b += rrect(6, 18, 40, 30, 5, DBROWN)
    b += rrect(7, 19, 38, 28, 4, GOLD)
    b += rrect(11, 22, 30, 18, 3, SKY)
    b += tw('1f642', 19, 25, 14 / 36.0)          # the crane driver
    b += rrect(11, 22, 30, 18, 3, 'none', '#88C9F9', 1)
    b += rect(7, 42, 38, 3, ORANGE)
    # winch drum; its spokes turn between the frames
    cx, cy = 79, 15
    b += circle(cx, cy, 9, DBROWN)
    b += circle(cx, cy, 8, GREY3)
    b += circle(cx, cy, 5.2, GREY2)
    a0 = 0 if frame == 0 else 45
    for k in range(4):
        a = math.radians(a0 + 90 * k)
        b += line(cx, cy, cx + 7 * math.cos(a), cy + 7 * math.sin(a), BLACK, 1.6)
    b += circle(cx, cy, 2, BLACK)
    # two ropes down to the hook block; the program's cable leaves the block at (79, 47)
    b += line(75.5, 22, 75.5, 33, BLACK, 1.2, 'butt') + line(82.5, 22, 82.5, 33, BLACK, 1.2, 'butt')
    b += rrect(71, 31, 16, 14, 3, DBROWN)
    b += rrect(72, 32, 14, 12, 2.5, ORANGE)
    b += circle(79, 37.5, 3.2, GOLD) + circle(79, 37.5, 1.2, DBROWN)
    b += rrect(77.5, 44, 3, 3.5, 1, GREY3)
    return b

def trolley(frame):
    name = 'screen%d.svg' % (503 + frame)
    CUR[0] = name
    return svg(name, 122, 69, g(trolley_shapes(frame), 'translate(5 5)'), 'crane trolley, animation frame %d' % (frame + 1))

if __name__ == '__main__':
    trolley(0); trolley(1)
