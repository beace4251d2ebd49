from lib import *
SPOT_X = "032240304112240088192136192064200056192304192144232088136112128248168000280160072088040096192264168144104016232208112232072160320136056288160272144216048264128208128232168200264104176216064168280176168142076184112208132106218092206252052264"
SPOT_Y = "264120312072216304104184384168280392160384030248344216120344032296200368208296256120336400336168056376152312184240256400360152360088288272016320336144208248296072224256120208376192232304328088352264360052192308104360156372104276182342240278"
SPOTS = [(int(SPOT_X[3 * i:3 * i + 3]), int(SPOT_Y[3 * i:3 * i + 3])) for i in range(80)]

def tier(cx, ytop, ybot, hw, n, fill):
    h = ybot - ytop
    d = 'M%s %s ' % (fmt(cx), fmt(ytop))
    d += 'Q%s %s %s %s ' % (fmt(cx + hw * 0.52), fmt(ytop + h * 0.55), fmt(cx + hw), fmt(ybot - h * 0.04))
    w = 2.0 * hw / n
    for i in range(n):
        x0 = cx + hw - i * w
        x1 = x0 - w
        dep = h * 0.09
        d += 'Q%s %s %s %s ' % (fmt((x0 + x1) / 2), fmt(ybot + dep), fmt(x1), fmt(ybot - (h * 0.04 if i == n - 1 else 0)))
    d += 'Q%s %s %s %s Z' % (fmt(cx - hw * 0.52), fmt(ytop + h * 0.55), fmt(cx), fmt(ytop))
    return path(d, fill)

def fir_shapes():
    """The fir tree of the activity, 353 x 462 (only the top 432 rows are shown)."""
    b = ''
    # trunk and a little pot, mostly below the part that is shown
    b += path('M158 380 L195 380 L199 462 L154 462 Z', DBROWN)
    b += path('M166 380 L176 380 L177 462 L164 462 Z', '#7F3D1D')
    # tiers in the manner of Twemoji's evergreen (1f332): a dark layer peeping under a light one,
    # shaped so that the 80 bauble spots of the activity all fall on the branches
    USED.setdefault('screen506.svg', set()).add('1f332')
    tiers = [(14, 108, 84, 3), (50, 184, 118, 4), (108, 262, 144, 4), (172, 339, 162, 5), (240, 414, 176, 5)]
    for ytop, ybot, hw, n in reversed(tiers):
        b += tier(176.5, ytop + 6, ybot + 11, hw + 1, n, DDGREEN)
        b += tier(176.5, ytop, ybot, hw - 2, n, DGREEN)
    # a star on the top
    b += tw('2b50', 176.5 - 20, -1, 40 / 36.0)
    return b

def fir_tree():
    CUR[0] = 'screen506.svg'
    return svg('screen506.svg', 353, 462, fir_shapes(), 'fir tree waiting for its baubles')

if __name__ == '__main__':
    fir_tree()
    # preview with baubles on every spot (throwaway)
    b = fir_shapes()
    for x, y in SPOTS:
        b += circle(x + 4 + 12, y + 12 + 16, 11, '#DD2E44')
