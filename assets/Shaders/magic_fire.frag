// Magic fire: the particles drawn into texture1 are given a flickering hot core and a soft glow
// edged with outlineColor. Where the emitter names a picture for the flames (textureBackGround,
// with backgroundWeight 1), the flames are filled with it, rising through them with the age.
uniform sampler2D texture1;
uniform vec2 textureSize1;
uniform float age;
uniform float outlineThickness;
uniform vec4 outlineColor;
uniform sampler2D textureBackGround;
uniform float backgroundWeight;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 base = texture2D(texture1, uv);
    vec2 px = 1.0 / max(textureSize1, vec2(1.0));
    // Glow: the strongest alpha within the outline's reach.
    float reach = max(outlineThickness, 1.0);
    float glow = 0.0;
    for (int i = 0; i < 8; ++i)
    {
        float a = float(i) * 0.785398;
        vec2 offset = vec2(cos(a), sin(a)) * px * reach;
        glow = max(glow, texture2D(texture1, uv + offset).a);
    }
    float flicker = 0.85 + 0.15 * sin(age * 12.0 + uv.y * 40.0);
    // The picture repeats every 128 pixels of the window and rises two repeats a second.
    vec2 fill = fract(uv * textureSize1 / 128.0 + vec2(0.0, age * 2.0));
    vec3 flames = mix(base.rgb, texture2D(textureBackGround, fill).rgb, 0.6 * clamp(backgroundWeight, 0.0, 1.0));
    vec3 hot = mix(flames, vec3(1.0, 0.95, 0.6), base.a * 0.35) * flicker;
    vec4 edge = vec4(outlineColor.rgb, outlineColor.a * glow * (1.0 - base.a));
    gl_FragColor = vec4(hot, base.a) + edge;
}
