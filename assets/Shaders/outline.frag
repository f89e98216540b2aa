// Outline: the particles drawn into texture1 keep their colour and get an edge of outlineColor
// wherever a pixel lies within outlineThickness pixels of a drawn one. Where the emitter names a
// picture for them (textureBackGround, with backgroundWeight 1), the particles are filled with it.
uniform sampler2D texture1;
uniform vec2 textureSize1;
uniform float outlineThickness;
uniform vec4 outlineColor;
uniform sampler2D textureBackGround;
uniform float backgroundWeight;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 base = texture2D(texture1, uv);
    vec2 px = 1.0 / max(textureSize1, vec2(1.0));
    float reach = max(outlineThickness, 1.0);
    float near = 0.0;
    for (int i = 0; i < 12; ++i)
    {
        float a = float(i) * 0.523599;
        near = max(near, texture2D(texture1, uv + vec2(cos(a), sin(a)) * px * reach).a);
    }
    // The picture repeats every 128 pixels of the window.
    vec3 filled = mix(base.rgb, texture2D(textureBackGround, fract(uv * textureSize1 / 128.0)).rgb,
                      0.6 * clamp(backgroundWeight, 0.0, 1.0));
    vec4 edge = vec4(outlineColor.rgb, outlineColor.a * near);
    gl_FragColor = mix(edge, vec4(filled, base.a), base.a);
}
